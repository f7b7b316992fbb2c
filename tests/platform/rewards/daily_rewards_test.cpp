/*
 * Checks the daily reward's calendar: one claim per date, a cycle of seven days and a restart of
 * the cycle after a gap. Tests move a shared clock by dates or seconds, claim, and compare the
 * payments recorded by the base fixture with the days announced by the component's own event. Days
 * are counted from 0, and the streak is kept in stored preferences, so it outlives the engine.
 */
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "platform/rewards/daily_rewards.h"
#include "tests/platform/reward_grants_recorder.h"

namespace platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Paid = std::vector<std::pair<int, int>>;

class DailyRewardsTest : public testing::RewardComponentTest {
protected:
    void SetUp() override {
        RewardComponentTest::SetUp();
        daily = Add<DailyRewards>();
        daily->onClaimPrize.AddListener([this](int day) { claimed.push_back(day); });
    }
    // Claims on each of `days` consecutive dates, the first one today.
    void ClaimOnConsecutiveDays(int days) {
        for (int i = 0; i < days; ++i) {
            // The date moves only between claims, so the clock is left on the date of the last
            // claim and a second claim there would be refused.
            if (i > 0) calendar.Days(1);
            ASSERT_TRUE(daily->Claim()) << "date " << i;
        }
    }
    DailyRewards* daily = nullptr;
    std::vector<int> claimed;
};

TEST_F(DailyRewardsTest, OneClaimPerCalendarDateNotPerDayOfTime) {
    ASSERT_TRUE(daily->CanClaim());
    EXPECT_TRUE(daily->Claim());
    EXPECT_EQ(dailyPaid, (Paid{{0, 100}}));
    EXPECT_EQ(claimed, std::vector<int>{0});

    calendar.now = testing::MovableClock::LocalTime(2024, 3, 4, 23, 50);
    LogCapture capture;
    // The clock is still on the date of the first claim, so being hours later does not help.
    EXPECT_FALSE(daily->CanClaim());
    EXPECT_FALSE(daily->Claim());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "already claimed today"));
    EXPECT_EQ(daily->CurrentDay(), 0);  // the day claimed today

    // Twenty minutes later it is a new date: the next day is due after only 12 hours.
    calendar.Seconds(20 * 60);
    EXPECT_TRUE(daily->CanClaim());
    EXPECT_EQ(daily->CurrentDay(), 1);
    EXPECT_TRUE(daily->Claim());
    EXPECT_EQ(dailyPaid, (Paid{{0, 100}, {1, 200}}));
    EXPECT_EQ(claimed, (std::vector<int>{0, 1}));
}

TEST_F(DailyRewardsTest, TheCycleOfSevenPaysEachDayInOrderThenStartsAgain) {
    // Eight claims go one past the cycle: days 0 to 6 are paid and the eighth claim pays day 0
    // again.
    ClaimOnConsecutiveDays(8);
    ASSERT_EQ(daily->cycleLength(), 7);
    Paid expected;
    for (int day = 0; day < 7; ++day) expected.emplace_back(day, DailyRewards::DefaultRewards()[day].reward);
    expected.emplace_back(0, 100);
    EXPECT_EQ(dailyPaid, expected);
    EXPECT_EQ(claimed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(DailyRewardsTest, AMissedDateRestartsTheCycle) {
    struct Case {
        int datesLater;
        int dayDue;
    };
    // Days 0, 1 and 2 are claimed first. One date later day 3 is due, while two dates later one
    // date was missed and day 0 is due again.
    const Case cases[] = {{1, 3}, {2, 0}, {30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datesLater);
        // Wipes the stored streak, so each case starts from day 0 even though the calendar keeps
        // moving forward.
        engine::PlayerPrefs::DeleteAll();
        ClaimOnConsecutiveDays(3);
        calendar.Days(c.datesLater);
        EXPECT_EQ(daily->CurrentDay(), c.dayDue);
        ASSERT_TRUE(daily->Claim());
        // The list of claimed days grows over the cases, so only its last entry belongs to this
        // one.
        EXPECT_EQ(claimed.back(), c.dayDue);
    }
}

TEST_F(DailyRewardsTest, AClockSetBackPaysNothingUntilALaterDate) {
    ASSERT_TRUE(daily->Claim());
    calendar.Days(-3);
    // The date is earlier than the last claim, not equal to it, and still counts as claimed;
    // otherwise turning the clock back would pay again.
    EXPECT_FALSE(daily->Claim());
    // Three dates back and four forward is one date after the claim, so the streak continues with
    // day 1 as if the clock had not been touched.
    calendar.Days(4);
    EXPECT_EQ(daily->CurrentDay(), 1);
    EXPECT_TRUE(daily->Claim());
}

TEST_F(DailyRewardsTest, TheStreakSurvivesARestartOnTheSameDataFolder) {
    ClaimOnConsecutiveDays(2);
    Restart();
    daily = Add<DailyRewards>();
    EXPECT_FALSE(daily->Claim());  // still the same date
    calendar.Days(1);
    EXPECT_EQ(daily->CurrentDay(), 2);
    EXPECT_TRUE(daily->Claim());
    // The payment list belongs to the fixture and spans the restart; its last pair is the third
    // day, whose reward amount is 1.
    EXPECT_EQ(dailyPaid.back(), (std::pair<int, int>{2, 1}));
}

TEST_F(DailyRewardsTest, AClaimNothingCanPayIsRefusedAndStaysDue) {
    RewardGrants::Disconnect();
    LogCapture capture;
    EXPECT_FALSE(daily->Claim());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Daily reward not claimed: no grant is connected"));
    EXPECT_TRUE(claimed.empty());
    // The refusal must come before anything is stored or announced, so the same day can still be
    // claimed once a grant is connected.
    EXPECT_TRUE(daily->CanClaim());
    EXPECT_EQ(daily->CurrentDay(), 0);
}

TEST_F(DailyRewardsTest, GetRewardReturnsTheRecordOfTheDayAndAnEmptyOneOutsideTheCycle) {
    EXPECT_EQ(daily->GetReward(2), (Reward{"Vehicle", 1, "Rewards/vehicle"}));
    LogCapture capture;
    // The last valid index is 6, so 7 is the first one past the end; both it and -1 give an empty
    // record instead of wrapping round the cycle.
    EXPECT_EQ(daily->GetReward(7), Reward{});
    EXPECT_EQ(daily->GetReward(-1), Reward{});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Daily reward 7 is outside the cycle of 7 days"));
}

}  // namespace
}  // namespace platform
