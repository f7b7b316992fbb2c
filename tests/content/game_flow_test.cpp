/*
 * Plays through whole stretches of the game, from start scene to menu to running level and back,
 * by pressing buttons or calling the game manager and then running frames until the expected scene
 * or state arrives. Progress between scenes and launches travels through PlayerPrefs, so the tests
 * read it to see what a press stored and write it to choose a level. Levels are prepared on a
 * worker, so the tests wait for a condition and not for a fixed number of frames. The last tests
 * cover leaving a level, both by choice and because its environment cannot be loaded.
 */
#include "ads/show_ads_controller.h"
#include "content/environment_scene_builder.h"
#include "content/scene_services.h"
#include "content/garage_builder.h"
#include "content/level_selection_builder.h"
#include "content/menu_panels_builder.h"
#include "content/start_scene_builder.h"
#include "core/system/debug_extensions.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/flow/time.h"
#include "gameplay/game_manager.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using G = GarageBuilder;
using M = MenuPanelsBuilder;

// A manager alone is not enough, since it can exist before its vehicle does. The instance is
// tested first because no level may be loaded when this is asked.
bool LevelRunning() { return GameManager::instance && GameManager::instance->vehicleObj; }

// The levels are prepared on the loading worker while frames run.
class GameFlowThreads : public GameScenesTest {};

TEST_F(GameFlowThreads, AFreshInstallAsksConsentAndPolicyThenPlaysTheChosenLevelAndALaterLaunchAsksNothing) {
    Launch(kStartSceneName);
    // Five seconds of frames, to show that the start scene does not move on by itself while the
    // question is open.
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
    ASSERT_TRUE(Press(M::kRemindersNoButton));
    ASSERT_TRUE(Press(M::kPlayButton));
    ASSERT_TRUE(Press(M::kMissionModeButton));
    // The fallback of -1 tells a stored 0 from a key that was never written; the level and vehicle
    // checks below do the same.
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

    // The engine is new but the data folder is the same, so the answers given above are all this
    // launch has to go by.
    Launch(kStartSceneName);
    EXPECT_FALSE(Shown(StartSceneBuilder::kConsentPanel));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    Frames(1);
    EXPECT_FALSE(Shown("PolicyPanel"));
    EXPECT_TRUE(Press(M::kPlayButton));
}

// The components' narration is closed as shipped; the operator's setting opens it.
TEST_F(GameFlowThreads, TheComponentLinesSettingOpensTheLoggingGate) {
    struct Case {
        const char* name;
        std::optional<bool> setting;
        bool written;
    };
    // Three states are needed: nullopt leaves the key out altogether, which must behave like an
    // explicit false.
    const Case cases[] = {{"not set", std::nullopt, false}, {"false", false, false}, {"true", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a value set by the one before cannot carry over.
        settings = engine::Settings();
        if (c.setting) settings.Set(SceneServices::kComponentLinesSetting, *c.setting);
        Launch("MainMenu");
        ASSERT_NE(ShowAdsController::Instance(), nullptr);
        engine::LogCapture log;
        ShowAdsController::Instance()->OnApplicationPause(true);
        // The forced line passes the gate in every case. It proves that the capture works, so a
        // missing Info line means a closed gate and not a deaf log.
        engine::DebugExtensions::LogWarning("forced", true);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "IsAplicationPaused : True"), c.written);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "forced"));
    }
}

TEST_F(GameFlowThreads, HomeAndNextOnTheLastLevelGoBackToTheMenu) {
    struct Case {
        const char* name;
        // A pointer to the member function lets both ways of leaving share one run.
        void (GameManager::*leave)();
        int level;
    };
    Launch("MainMenu");
    // Launch fills content, so the count is only known after it. With ten levels the last index
    // would be 9.
    const int last = static_cast<int>(content.levelsName.size()) - 1;
    const Case cases[] = {{"Home", &GameManager::Home, 0}, {"Next on the last level", &GameManager::Next, last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, c.level);
        engine::SceneManager::LoadScene("GamePlay");
        ASSERT_TRUE(RunUntil(LevelRunning));
        (GameManager::instance.get()->*c.leave)();
        ASSERT_TRUE(RunUntilScene("MainMenu"));
        // Leaving must not move the stored level; in particular Next must not step past the last
        // one.
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCurrentLevel, -1), c.level);
    }
}

TEST_F(GameFlowThreads, ALevelWhoseEnvironmentFileIsBrokenGoesBackToTheMenuSayingWhy) {
    // The shipped environment with its terrain cells out of range, in place of the real one.
    const std::filesystem::path brokenDir = dataDir / "broken-environments";
    std::filesystem::create_directories(brokenDir);
    std::stringstream shipped;
    shipped << std::ifstream(std::filesystem::path(ST_ASSETS_DIR) / "environments" / "offroad1.json").rdbuf();
    std::string text = shipped.str();
    const std::string cells = "\"cellSize\": 4";
    // Stops the test if the shipped file is ever written differently: replace throws when given
    // npos as its position.
    ASSERT_NE(text.find(cells), std::string::npos);
    text.replace(text.find(cells), cells.size(), "\"cellSize\": 500");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(brokenDir / "offroad1.json") << text;
    Launch("MainMenu");
    // Has to come after Launch, which makes a new engine and registers the game's scenes on it;
    // registered earlier, this would be lost with the old engine.
    EnvironmentSceneBuilder::Register(*engine, brokenDir, {});

    engine::LogCapture capture;
    PlayerPrefs::SetInt("CurrentLevel", 0);
    engine::SceneManager::LoadScene("GamePlay");
    ASSERT_TRUE(RunUntil([&] { return capture.Contains(engine::LogLevel::Error, "Scene 'offroad1' failed to load"); }));
    // Taken in game time at the moment of the failure, so the limit below covers only the way back
    // to the menu and not the loading.
    const float failedAt = engine::Time::time();
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_LE(engine::Time::time() - failedAt, 1.0f);
    EXPECT_FALSE(GameManager::instance) << "the level went with its scene";

    // Counts error lines that name both the file and the field. All errors are gathered as well,
    // so a wrong count prints what was logged.
    int naming = 0;
    std::string errors;
    for (const auto& line : capture.Lines())
        if (line.level == engine::LogLevel::Error) {
            errors += line.text + "\n";
            if (line.text.find("offroad1.json") != std::string::npos &&
                line.text.find("terrain.cellSize") != std::string::npos)
                ++naming;
        }
    EXPECT_EQ(naming, 1) << "the failure is logged once; the errors:\n" << errors;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Toast: " + LevelController::kCannotPlayText + "offroad1.json: terrain.cellSize"))
        << "the player is told why";
}

}  // namespace
}  // namespace game::testing
