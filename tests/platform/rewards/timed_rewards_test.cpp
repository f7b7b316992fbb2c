/*
 * Checks when timed rewards fall due, what a claim pays, and how the next wait starts, with time
 * moved by the test's calendar. The fixture adds the component, listens to its claim event and
 * runs one frame, so the waits have begun before a test moves the clock. `timedPaid` shows what
 * was granted and `claimed` what the component announced; a refused claim must leave both alone.
 */
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "platform/rewards/timed_rewards.h"
#include "tests/platform/reward_grants_recorder.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

class TimedRewardsTest : public testing::RewardComponentTest {
protected:
    void SetUp() override {
        RewardComponentTest::SetUp();
        timed = Add<TimedRewards>();
        timed->onClaimPrize.AddListener([this](int index) { claimed.push_back(index); });
        Frames(1);  // the waits begin with the first frame
    }
    TimedRewards* timed = nullptr;
    std::vector<int> claimed;
    static constexpr int kFirstWait = 30 * 60;
};

TEST_F(TimedRewardsTest, NotClaimableBeforeItsTimeAndClaimableAfter) {
    // Ties the constant to the built-in table; the sums below rely on the two being equal.
    ASSERT_EQ(timed->rewards[0].waitSeconds, kFirstWait);
    calendar.Seconds(kFirstWait - 1);
    EXPECT_FALSE(timed->IsClaimable(0));
    EXPECT_EQ(timed->SecondsLeft(0), 1);
    LogCapture capture;
    EXPECT_FALSE(timed->Claim(0));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Timed reward 0 is not ready yet"));
    EXPECT_TRUE(timedPaid.empty());

    calendar.Seconds(1);
    EXPECT_TRUE(timed->IsClaimable(0));
    EXPECT_TRUE(timed->Claim(0));
    EXPECT_EQ(timedPaid, std::vector<int>{0});
    EXPECT_EQ(claimed, std::vector<int>{0});
    // The claim starts the next wait; the other rewards keep theirs.
    EXPECT_FALSE(timed->IsClaimable(0));
    EXPECT_EQ(timed->SecondsLeft(0), kFirstWait);
    // The calendar has moved 1799 + 1 seconds, so reward 1 is exactly one first wait nearer.
    EXPECT_EQ(timed->SecondsLeft(1), timed->rewards[1].waitSeconds - kFirstWait);
}

TEST_F(TimedRewardsTest, TheWaitRunsInRealTimeAcrossARestart) {
    calendar.Seconds(1000);
    Restart();
    // The listener from SetUp was added to the earlier component, so `claimed` gets nothing from
    // this one and just the payment is checked.
    timed = Add<TimedRewards>();
    Frames(600);  // game time does not count
    EXPECT_EQ(timed->SecondsLeft(0), kFirstWait - 1000);
    calendar.Seconds(kFirstWait - 1000);
    EXPECT_TRUE(timed->Claim(0));
    EXPECT_EQ(timedPaid, std::vector<int>{0});
}

TEST_F(TimedRewardsTest, AClockSetBackOrAnUnreadableTimeStartsTheWaitAgain) {
    // The stored ready time now lies 2 * 86400 + 1800 = 174600 seconds ahead, longer than the
    // whole wait, so the wait starts over at 1800.
    calendar.Days(-2);
    EXPECT_EQ(timed->SecondsLeft(0), kFirstWait);  // not two days and half an hour

    PlayerPrefs::SetString(TimedRewards::ReadyAtKey(1), "soon");
    LogCapture capture;
    EXPECT_EQ(timed->SecondsLeft(1), timed->rewards[1].waitSeconds);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Timed reward 1: unreadable ready time 'soon'"));
    EXPECT_EQ(timed->SecondsLeft(1), timed->rewards[1].waitSeconds);  // stored afresh: no second report
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(TimedRewardsTest, ClaimsOutsideTheTableOrWithNothingToPayAreRefused) {
    // A day is more than the first wait, so reward 0 is due and the refusal further down is not
    // about time. Index 3 is the first one past the table.
    calendar.Days(1);
    LogCapture capture;
    EXPECT_FALSE(timed->Claim(3));
    EXPECT_EQ(timed->GetReward(3), Reward{});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Timed reward 3 is outside the table of 3"));

    // Without a grant the claim must fail before it changes anything: no event is sent and no new
    // wait begins, so the player can still claim later.
    RewardGrants::Disconnect();
    EXPECT_FALSE(timed->Claim(0));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Timed reward not claimed: no grant is connected"));
    EXPECT_TRUE(timed->IsClaimable(0));  // still due
    EXPECT_TRUE(claimed.empty());
    EXPECT_EQ(timed->GetReward(0), (Reward{"Coins", 20, "Rewards/coins_small"}));
}

}  // namespace
}  // namespace platform
