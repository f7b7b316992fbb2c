/*
 * Lets the autopilot play mission levels and compares its result with the saved preferences and
 * the state of the game manager. Run starts a given level itself and plays it through, while
 * PlayLoaded plays a level that a loading screen or a button has opened and returns with the
 * result still on screen. Preferences are set before either call, because they are the progress
 * the level starts from. The last test needs no engine and checks how a result is written as a
 * line of JSON.
 */
#include "app/mission_autopilot.h"
#include "content/gameplay_scene_builder.h"
#include "content/level_data.h"
#include "content/ui_parts.h"
#include "core/storage/player_prefs.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager.h"
#include "progress/preference_keys.h"
#include "tests/app/registered_game.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game::testing {
namespace {

using engine::PlayerPrefs;

// The environment scene is prepared on the loading worker while the autopilot runs frames.
class MissionAutopilotThreads : public RegisteredGame {};

// Every shipped level, one test each so that CTest plays them side by side.
class ShippedMissionThreads : public RegisteredGame, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedMissionThreads, IsCompletedWithinFourFifthsOfItsCountdown) {
    const int level = GetParam();
    ASSERT_LT(static_cast<size_t>(level), content_.levelsName.size());
    LevelData data;
    // The level file is read here separately from the game, so the expected reward and countdown
    // come from the file and not from the run being checked.
    ASSERT_TRUE(LoadLevelData(kAssets / "levels" / "mission" / (content_.levelsName[level] + ".json"), data));
    // Playing the highest unlocked level, with coins already saved.
    PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, level);
    // Starting above zero shows that the reward is added to the savings and doesn't replace them:
    // with a reward of 100 the total must be 140.
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 40);
    std::vector<std::string> transcript;
    const LevelRunResult result =
        MissionAutopilot(*engine_, [&](const std::string& line) { transcript.push_back(line); }).Run(level);

    ASSERT_TRUE(result.complete) << result.reason << "\n" << ::testing::PrintToString(transcript);
    EXPECT_EQ(result.mode, "mission");
    EXPECT_EQ(result.coinsBefore, 40);
    EXPECT_EQ(result.coinsAfter - result.coinsBefore, data.levelReward);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0), 40 + data.levelReward);
    // Finishing level 0 gives 1 and finishing level 18 gives 19. Level 19 is the last, so 20 is
    // cut back to 19.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, 0), std::min(level + 1, 19)) << "unlocked up to the last";
    // The manager is read after Run has returned, so the level's scene must still be loaded at
    // this point.
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::instance->currentLevel, level);
    EXPECT_GT(GameManager::instance->timeLeft, 0) << "completed only after the countdown ran out";
    // With a countdown of 200 seconds the autopilot has to be done within 160.
    EXPECT_LE(result.gameSeconds, 0.8 * data.levelTime) << "a player needs room for a mistake";
    // One line per phase, in the order a level is played.
    EXPECT_TRUE(InOrder(transcript, {"start pressed", "pick-up zone", "door pressed", "seated", "drop-off zone",
                                     "reward paid", "mission complete"}))
        << ::testing::PrintToString(transcript);
}

// The end of the range is left out, so this plays levels 0 to 19 under the names level1 to
// level20. The range is fixed: a level added to the content is not played here until the range
// grows.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedMissionThreads, ::testing::Range(0, 20),
                         [](const auto& param) { return "level" + std::to_string(param.param + 1); });

TEST_F(MissionAutopilotThreads, ReplayingAnUnlockedLevelPaysButUnlocksNothing) {
    // Two levels are already unlocked while level 0 is played. Adding one would give 3 and storing
    // level + 1 would give 1, so either mistake shows in the last check.
    PlayerPrefs::SetInt(PreferenceKeys::kLevelsUnlocked, 2);
    const LevelRunResult result = MissionAutopilot(*engine_, nullptr).Run(0);
    ASSERT_TRUE(result.complete) << result.reason;
    EXPECT_EQ(result.coinsAfter - result.coinsBefore, 100);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, 0), 2);
}

TEST_F(MissionAutopilotThreads, PlaysTheLevelsSomethingElseLoadsAndLeavesTheResultToIt) {
    // A loading screen opens the stored level, as the level selection does.
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, 1);
    UiParts::ShowLoadingScreen(GameManager::kGamePlayScene, 0.5f);
    MissionAutopilot pilot(*engine_, nullptr);
    const LevelRunResult first = pilot.PlayLoaded();
    ASSERT_TRUE(first.complete) << first.reason;
    EXPECT_EQ(first.level, 1);
    EXPECT_TRUE(GameManager::instance->missionCompletePanel->activeInHierarchy());
    EXPECT_FALSE(GameManager::instance->loadingPanel->activeSelf()) << "nothing on the result was pressed";
    EXPECT_NE(GameManager::instance->coinsTextGameComplete->text, std::to_string(PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0)))
        << "back on the frame the overlay appeared, before its count-up";

    // The result's next button (pressed by someone else) leads to the next level, which the
    // same call plays; the finished level is passed over while it is still up.
    ASSERT_TRUE(engine::UiQueries::PressButton(GameplaySceneBuilder::kNextButton));
    const LevelRunResult second = pilot.PlayLoaded();
    ASSERT_TRUE(second.complete) << second.reason;
    // The stored level was 1, so the next button must have moved on to 2.
    EXPECT_EQ(second.level, 2);
    // With nothing unlocked at the start, finishing two levels leaves the number at 2, although
    // the last one played was level 2.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, 0), 2);
}

TEST_F(MissionAutopilotThreads, ALevelThatGoesBackToTheMenuBeforeItCanBePlayedEndsTheWaitAtOnce) {
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentLevel, 0);
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentVehicle, 99);  // no such vehicle: the level gives up
    UiParts::ShowLoadingScreen(GameManager::kGamePlayScene, 0.5f);
    const LevelRunResult result = MissionAutopilot(*engine_, nullptr).PlayLoaded();
    EXPECT_FALSE(result.complete);
    // The whole reason is compared, so a wait that ended for another cause, such as running out of
    // time, fails here even though the level is incomplete either way.
    EXPECT_EQ(result.reason, "the level was left for 'MainMenu' before it could be played");
}

TEST(LevelRunResultTest, JsonLine) {
    // The line has to round 52.826 to 52.83, turn the empty reason into null and keep the level
    // number counted from zero.
    LevelRunResult won{"mission", 1, true, "", 10, 160, 52.826, 7};
    EXPECT_EQ(won.Json(),
              R"({"mode":"mission","level":1,"result":"complete","reason":null,"coins_before":10,"coins_after":160,"game_seconds":52.83,"seed":7})");
    // The quotes in the reason would break the JSON if they weren't escaped, so the line is parsed
    // back. The empty seed leaves its key out altogether, where an empty reason is written as
    // null.
    LevelRunResult lost{"parking", 2, false, "Time's \"Up\"", 5, 5, 215, {}};
    auto parsed = nlohmann::json::parse(lost.Json());
    EXPECT_EQ(parsed["mode"], "parking");
    EXPECT_EQ(parsed["result"], "fail");
    EXPECT_EQ(parsed["reason"], "Time's \"Up\"");
    EXPECT_FALSE(parsed.contains("seed")) << "a level of a whole-game run: the run says the seed once";
    // A reader can take one result per line only while the text holds no line break of its own.
    EXPECT_EQ(lost.Json().find('\n'), std::string::npos);
}

}  // namespace
}  // namespace game::testing
