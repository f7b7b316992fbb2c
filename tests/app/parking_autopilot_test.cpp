/*
 * Lets the autopilot park in the shipped lots and compares its result with the layout files, the
 * saved preferences and the state left in the scene. Run starts a lot by its number and plays it
 * to the end of the result overlay. PlayLoaded joins a lot that something else has opened and
 * returns as the overlay appears, so the test can press the next button itself and call it again.
 * Preferences set beforehand are the progress a run starts from, and the manager is read
 * afterwards while its scene is still loaded.
 */
#include "app/parking_autopilot.h"
#include "content/level_panels.h"
#include "content/parking_layout_builder.h"
#include "content/parking_level_data.h"
#include "content/ui_parts.h"
#include "core/storage/player_prefs.h"
#include "core/ui/ui_queries.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/m_car_controller.h"
#include "progress/preference_keys.h"
#include "tests/app/registered_game.h"

#include <algorithm>

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using engine::Vector3;

// The parking scene and its navigation mesh are prepared on the loading worker.
class ParkingAutopilotThreads : public RegisteredGame {};

// Every shipped layout, one test each so that CTest plays them side by side.
class ShippedParkingThreads : public RegisteredGame, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedParkingThreads, IsParkedWithinFourFifthsOfItsCountdownWithoutTouchingABarrier) {
    const int level = GetParam();
    ASSERT_LT(static_cast<size_t>(level), content_.parkingLevelsName.size());
    ParkingLevelData data;
    // Reward, countdown, start and spot are read from the layout file itself, so the expectations
    // below don't depend on the run.
    ASSERT_TRUE(LoadParkingLevelData(kAssets / "levels" / "parking" / (content_.parkingLevelsName[level] + ".json"), data));
    PlayerPrefs::SetInt(PreferenceKeys::kParkingLevelsUnlocked, level);
    // With coins already saved, a reward that replaced them instead of being added would give the
    // wrong difference.
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 25);
    std::vector<std::string> transcript;
    const LevelRunResult result =
        ParkingAutopilot(*engine_, [&](const std::string& line) { transcript.push_back(line); }).Run(level);

    ASSERT_TRUE(result.complete) << result.reason << "\n" << ::testing::PrintToString(transcript);
    EXPECT_EQ(result.mode, "parking");
    EXPECT_EQ(result.level, level);
    EXPECT_EQ(result.coinsAfter - result.coinsBefore, data.levelReward);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kGameEarnings, 0), data.levelReward) << "the overlay counted to its end";
    // Lot 0 leads to 1 and lot 58 to 59. For lot 59, the last one, 60 is cut back to 59.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, 0), std::min(level + 1, 59)) << "unlocked up to the last";
    // Parking and mission progress are stored under separate keys, and parking must not touch the
    // mission one.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kLevelsUnlocked, 0), 0);
    ASSERT_NE(GameManagerParkingMode::instance, nullptr);
    // The controller's count and the hearts are checked separately, so a touch that showed in just
    // one of them still fails the test. The transcript is printed to tell where it happened.
    EXPECT_EQ(M_CarController::instance->count, 0) << ::testing::PrintToString(transcript);
    for (const auto& heart : GameManagerParkingMode::instance->hearts) EXPECT_TRUE(heart->activeSelf());
    EXPECT_GT(GameManagerParkingMode::instance->timeLeft, 0);
    // For a countdown of 100 seconds the limit is 80.
    EXPECT_LE(result.gameSeconds, 0.8 * data.levelTime) << "a player needs room for a mistake";
    // Lined up in front of the spot and driven in, or backed in where it starts with its back to it.
    const Vector3 axis = (data.spot.zone.pose.Rotation() * Vector3::forward()).normalized();
    // The builder's own rule decides from the truck's start and the spot's entrance, so the
    // expected phrase follows the layout file. A lot that is turned round needs no change here.
    const bool backs = ParkingLayoutBuilder::BacksIntoSpot(data.truckStart.position, data.truckStart.Rotation() * Vector3::forward(),
                                                           ParkingLayoutBuilder::EntrancePoint(data.spot), axis);
    EXPECT_TRUE(InOrder(transcript, {"start pressed", backs ? "backing into" : "lined up", "in the spot: parked",
                                     "result overlay", "parking complete"}))
        << ::testing::PrintToString(transcript);
}

// Plays lots 0 to 59 under the names lot1 to lot60, as the end of the range is left out. New lots
// need a larger range to be played here.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedParkingThreads, ::testing::Range(0, 60),
                         [](const auto& param) { return "lot" + std::to_string(param.param + 1); });

TEST_F(ParkingAutopilotThreads, PlaysTheLevelsSomethingElseLoadsAndLeavesTheResultToIt) {
    // The loading screen is given a scene and no lot number, so the lot has to be stored first.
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

    // PlayLoaded pressed nothing on the result, so the overlay is still up and its button can be
    // found.
    ASSERT_TRUE(engine::UiQueries::PressButton(LevelPanels::kNextButton));
    const LevelRunResult second = pilot.PlayLoaded();
    ASSERT_TRUE(second.complete) << second.reason;
    EXPECT_EQ(second.level, 2);
    // Nothing was unlocked at the start, and the two finished lots bring the number to 2.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::kParkingLevelsUnlocked, 0), 2);
}

}  // namespace
}  // namespace game::testing
