#include "app/parking_autopilot.h"
#include "content/level_panels.h"
#include "content/parking_level_data.h"
#include "content/ui_parts.h"
#include "core/player_prefs.h"
#include "core/ui_queries.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/m_car_controller.h"
#include "progress/preference_keys.h"
#include "tests/app/registered_game.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

// The parking scene and its navigation mesh are prepared on the loading worker.
class ParkingAutopilotThreads : public RegisteredGame {};

TEST_F(ParkingAutopilotThreads, ParksInEachShippedLayoutWithoutTouchingABarrier) {
    ASSERT_EQ(content_.parkingLevelsName.size(), 3u);
    int earned = 0;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("parking level " + std::to_string(level));
        ParkingLevelData data;
        ASSERT_TRUE(LoadParkingLevelData(kAssets / "levels" / "parking" / (content_.parkingLevelsName[level] + ".json"), data));
        PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, level);
        PlayerPrefs::SetInt(PreferenceKeys::kCoins, 25);
        std::vector<std::string> transcript;
        const LevelRunResult result =
            ParkingAutopilot(*engine_, [&](const std::string& line) { transcript.push_back(line); }).Run(level);

        ASSERT_TRUE(result.complete) << result.reason << "\n" << ::testing::PrintToString(transcript);
        EXPECT_EQ(result.mode, "parking");
        EXPECT_EQ(result.level, level);
        EXPECT_EQ(result.coinsAfter - result.coinsBefore, data.levelReward);
        earned += data.levelReward;
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kGameEarnings, 0), earned) << "the overlay counted to its end";
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, 0), level + 1);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, 0), 0);
        ASSERT_NE(GameManagerParkingMode::instance, nullptr);
        EXPECT_EQ(M_CarController::instance->count, 0) << ::testing::PrintToString(transcript);
        for (const auto& heart : GameManagerParkingMode::instance->hearts) EXPECT_TRUE(heart->activeSelf());
        EXPECT_GT(GameManagerParkingMode::instance->timeLeft, 0);
        EXPECT_LT(result.gameSeconds, data.levelTime);
        EXPECT_TRUE(InOrder(transcript, {"start pressed", "lined up", "in the spot: parked", "result overlay",
                                         "parking complete"}))
            << ::testing::PrintToString(transcript);
    }
}

TEST_F(ParkingAutopilotThreads, PlaysTheLevelsSomethingElseLoadsAndLeavesTheResultToIt) {
    PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, 1);
    UiParts::ShowLoadingScreen(GameManagerParkingMode::kParkingScene, 0.5f);
    ParkingAutopilot pilot(*engine_, nullptr);
    const LevelRunResult first = pilot.PlayLoaded();
    ASSERT_TRUE(first.complete) << first.reason;
    EXPECT_EQ(first.level, 1);
    EXPECT_TRUE(GameManagerParkingMode::instance->missionCompletePanel->activeInHierarchy());
    EXPECT_FALSE(GameManagerParkingMode::instance->loadingPanel->activeSelf()) << "nothing on the result was pressed";
    EXPECT_NE(GameManagerParkingMode::instance->coinsTextGameComplete->text, std::to_string(PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0)))
        << "back on the frame the overlay appeared, before its count-up";

    ASSERT_TRUE(engine::UiQueries::PressButton(LevelPanels::kNextButton));
    const LevelRunResult second = pilot.PlayLoaded();
    ASSERT_TRUE(second.complete) << second.reason;
    EXPECT_EQ(second.level, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, 0), 2);
}

}  // namespace
}  // namespace game::testing
