#include "content/garage_builder.h"
#include "content/level_selection_builder.h"
#include "content/menu_panels_builder.h"
#include "content/start_scene_builder.h"
#include "core/player_prefs.h"
#include "core/time.h"
#include "gameplay/game_manager.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using G = GarageBuilder;
using M = MenuPanelsBuilder;

bool LevelRunning() { return GameManager::instance && GameManager::instance->vehicleObj; }

// The levels are prepared on the loading worker while frames run.
class GameFlowThreads : public GameScenesTest {};

TEST_F(GameFlowThreads, AFreshInstallAsksConsentAndPolicyThenPlaysTheChosenLevelAndALaterLaunchAsksNothing) {
    Launch(kStartSceneName);
    Frames(300);
    EXPECT_TRUE(Shown(StartSceneBuilder::kConsentPanel));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the game stands still until the question is answered";
    EXPECT_EQ(ActiveScene(), kStartSceneName);

    ASSERT_TRUE(Press(StartSceneBuilder::kConsentYesButton));
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kIsConsentSetted), 1);
    Frames(1);
    EXPECT_TRUE(Shown("PolicyPanel"));
    EXPECT_FALSE(Press(M::kPlayButton)) << "the policy question lies over the main panel";

    ASSERT_TRUE(Press(M::kAcceptPolicyButton));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kPrivacyPolicy), 1);
    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kMissionModeButton));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kMode, -1), 0);
    ASSERT_TRUE(Press(G::kSelectButton));
    Frames(30);  // the level buttons pop in
    EXPECT_EQ(LabelOf(LevelSelectionBuilder::ButtonName(false, 0)), "PLAY");
    ASSERT_TRUE(Press(LevelSelectionBuilder::ButtonName(false, 0)));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentLevel, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentVehicle, -1), 0);
    ASSERT_TRUE(RunUntil(LevelRunning));
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_EQ(GameManager::instance->currentLevel, 0);

    Launch(kStartSceneName);
    EXPECT_FALSE(Shown(StartSceneBuilder::kConsentPanel));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    Frames(1);
    EXPECT_FALSE(Shown("PolicyPanel"));
    EXPECT_TRUE(Press(M::kPlayButton));
}

TEST_F(GameFlowThreads, HomeAndNextOnTheLastLevelGoBackToTheMenu) {
    struct Case {
        const char* name;
        void (GameManager::*leave)();
        int level;
    };
    Launch("MainMenu");
    const int last = static_cast<int>(content.levelsName.size()) - 1;
    const Case cases[] = {{"Home", &GameManager::Home, 0}, {"Next on the last level", &GameManager::Next, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, c.level);
        engine::SceneManager::LoadScene("GamePlay");
        ASSERT_TRUE(RunUntil(LevelRunning));
        (GameManager::instance.get()->*c.leave)();
        ASSERT_TRUE(RunUntilScene("MainMenu"));
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentLevel, -1), c.level);
    }
}

}  // namespace
}  // namespace game::testing
