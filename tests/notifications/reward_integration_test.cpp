/*
 * Checks what reward claims do to the stored tally, the coin hub and the unlocked vehicles. The
 * fixture puts the reward components, the hub and two listeners in one scene and gives both reward
 * components the same movable clock. A test claims, moves the clock until the next reward is due
 * and claims again. The tally is read from the player preferences, where the listeners add it up,
 * and the coins from the hub.
 */
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "notifications/integration_daily_rewards.h"
#include "notifications/integration_timed_rewards.h"
#include "notifications/reward_tally.h"
#include "platform/rewards/achievements.h"
#include "platform/rewards/reward_grants.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/reward_calendar.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// The reward components in a scene with the coin hub and the two tally listeners.
class RewardIntegrationTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        coins = Make("coins")->AddComponent<Data_Container>();
        daily = Make("daily rewards")->AddComponent<platform::DailyRewards>();
        daily->clock = calendar.clock();
        // Fixes the first day at 50 coins so the tests can state exact sums; later days keep their
        // default rewards.
        daily->rewards[0] = {"Coins", 50, "Rewards/coins_small"};
        timed = Make("timed rewards")->AddComponent<platform::TimedRewards>();
        timed->clock = calendar.clock();
        dailyTally = Make("daily tally")->AddComponent<IntegrationDailyRewards>();
        timedTally = Make("timed tally")->AddComponent<IntegrationTimedRewards>();
        // The listeners need a frame in the scene before the first claim so that they are
        // subscribed.
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The grants connection is static and would otherwise outlast the scene just torn down.
        platform::RewardGrants::Disconnect();
    }
    void TimedRewardDue() { calendar.Seconds(timed->rewards[0].waitSeconds); }
    static int Total() { return PlayerPrefs::GetInt(PreferenceKeys::kRewardTally); }

    platform::testing::MovableClock calendar;
    Data_Container* coins = nullptr;
    platform::DailyRewards* daily = nullptr;
    platform::TimedRewards* timed = nullptr;
    IntegrationDailyRewards* dailyTally = nullptr;
    IntegrationTimedRewards* timedTally = nullptr;
};

TEST_F(RewardIntegrationTest, ADailyClaimOf50AndATimedOneOf20RaiseTheTotalBy70) {
    // Starting at 5 shows that claims add to a stored total: 5 + 50 + 20 = 75.
    PlayerPrefs::SetInt(PreferenceKeys::kRewardTally, 5);
    LogCapture capture;
    ASSERT_TRUE(daily->Claim());
    TimedRewardDue();
    ASSERT_TRUE(timed->Claim(0));
    EXPECT_EQ(Total(), 75);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Coins"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "50"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "20"));
    // The daily claim paid its coins through the hub; the timed one pays nothing there.
    EXPECT_EQ(coins->Coins(), 50);
}

// Covers both ways to silence a listener: disabling the component and deactivating its object.
TEST_F(RewardIntegrationTest, ADisabledListenerCountsNothing) {
    dailyTally->SetEnabled(false);
    timedTally->gameObject()->SetActive(false);
    ASSERT_TRUE(daily->Claim());
    TimedRewardDue();
    ASSERT_TRUE(timed->Claim(0));
    EXPECT_EQ(Total(), 0);
    // A disabled listener is unsubscribed, not merely ignoring the event.
    EXPECT_EQ(daily->onClaimPrize.listenerCount(), 0u);

    dailyTally->SetEnabled(true);
    calendar.Days(1);
    ASSERT_TRUE(daily->Claim());
    // The 50 claimed while the listener was off is not made up later; only the second day counts.
    EXPECT_EQ(Total(), daily->rewards[1].reward);
}

// With vehicle 1 owned, the third day's claim unlocks vehicle 2. It adds no coins, so the hub
// holds just the first two days' rewards.
TEST_F(RewardIntegrationTest, AClaimedVehicleDayGrantsTheNextVehicle) {
    DatabaseManager::SetVehicleUnlocked(1);
    for (int day = 0; day < 3; ++day) {
        // The first claim is due at once, so the clock moves only before the second and third.
        if (day > 0) calendar.Days(1);
        ASSERT_TRUE(daily->Claim());
    }
    EXPECT_EQ(DatabaseManager::GetVehicleUnlocked(2), 1);
    EXPECT_EQ(coins->Coins(), 50 + daily->rewards[1].reward);
}

TEST_F(RewardIntegrationTest, AnAchievementClaimReachesTheHubAndPaysNothing) {
    auto* achievements = Make("achievements")->AddComponent<platform::Achievements>();
    // Marks achievement 4 as available before it is claimed; the claim then succeeds while the
    // coins stay at 0.
    PlayerPrefs::SetInt(PreferenceKeys::AchievementAvailable(4), 1);
    EXPECT_TRUE(achievements->Claim(4));
    EXPECT_EQ(coins->Coins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::AchievementClaimed(4)), 0);
}

}  // namespace
}  // namespace game
