// What a completed level's screen tells and where the keyboard goes on it.
#include "content/level_panels.h"
#include "content/parking_scene_builder.h"
#include "core/scene/find_objects.h"
#include "core/storage/player_prefs.h"
#include "core/ui/icon.h"
#include "gameplay/level_controller.h"
#include "progress/preference_keys.h"
#include "tests/content/game_scenes_fixture.h"
#include "tests/support/keyboard_probe.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class ResultScreenThreads : public GameScenesTest {
protected:
    static LevelController* Level() { return engine::FindObjectOfType<LevelController>(); }
    static std::string Focused() { return engine::testing::FocusedButtonName(); }
    // A parking level completed at once.
    void Complete(int timeLeft) {
        Launch("MainMenu");
        PlayerPrefs::SetInt(PreferenceKeys::kMode, 1);
        engine::SceneManager::LoadScene(ParkingSceneBuilder::kSceneName);
        ASSERT_TRUE(RunUntil([] { return Level() && Level()->vehicleObj && !Level()->loadingPanel->activeSelf(); }));
        Level()->StartGame();
        Frames(2);
        Level()->timeLeft = timeLeft;
        Level()->MissionComplete();
        ASSERT_TRUE(RunUntil([] { return engine::UiQueries::CanPress(LevelPanels::kNextButton); }, 900));
    }
    static engine::Icon* Mark(int k) { return Level()->starsShown.marks[static_cast<size_t>(k)].get(); }
};

TEST_F(ResultScreenThreads, TheStarsSayWhatEarnedThemAndWhatDidNot) {
    Complete(1);
    const LevelController& level = *Level();
    ASSERT_EQ(level.starsShown.stars.size(), 3u);
    ASSERT_EQ(level.starsShown.reasons.size(), 3u);
    EXPECT_EQ(LabelOf(LevelPanels::kStarReason + std::string("1")), "Time left 0:01");
    EXPECT_EQ(LabelOf(LevelPanels::kStarReason + std::string("2")), "No hits");
    EXPECT_EQ(LabelOf(LevelPanels::kStarReason + std::string("3")), "Stayed on the road");
    EXPECT_EQ(Mark(0)->codePoint, engine::Icon::kStarOutline) << "one second left earns no star";
    EXPECT_EQ(Mark(1)->codePoint, engine::Icon::kStar);
    EXPECT_EQ(Mark(2)->codePoint, engine::Icon::kStar);
    std::vector<uint32_t> big;
    for (const auto& star : level.starsShown.stars) big.push_back(star->codePoint);
    EXPECT_EQ(big, (std::vector<uint32_t>{engine::Icon::kStar, engine::Icon::kStar, engine::Icon::kStarOutline}));
}

// The focus starts on NEXT; taken to 3X REWARD and the reward paid, the spent button gives
// it back to NEXT, not to whatever else is first on the screen.
TEST_F(ResultScreenThreads, AfterTheTripleRewardTheFocusIsBackOnNext) {
    Complete(30);
    EXPECT_EQ(Focused(), LevelPanels::kNextButton);
    for (int tap = 0; tap < 4 && Focused() != LevelPanels::kTripleRewardButton; ++tap)
        engine::testing::TapKey(*engine, engine::KeyCode::UpArrow);
    ASSERT_EQ(Focused(), LevelPanels::kTripleRewardButton);
    Level()->currentReward = LevelController::TripleCoins;  // the ad watched to its end
    Level()->RewardUser();
    Frames(2);
    ASSERT_FALSE(Level()->tripleRewardButton->IsInteractable());
    EXPECT_EQ(Focused(), LevelPanels::kNextButton);
}

}  // namespace
}  // namespace game::testing
