/*
 * Pays one entry of a repeating table per calendar day. Two stored numbers, the date of the last
 * claim and the cycle day it paid, settle everything: ClaimableOn compares the dates and DayOn
 * derives the day to pay. Claim reads the clock once, uses that date for the checks and the
 * record, and raises the event last, so a listener already sees the claim as made.
 */
#include "platform/rewards/daily_rewards.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "platform/rewards/reward_grants.h"

namespace platform {

using engine::Logger;
using engine::PlayerPrefs;

std::vector<Reward> DailyRewards::DefaultRewards() {
    return {
        {"Coins", 100, "Rewards/coins_small"}, {"Coins", 200, "Rewards/coins_small"},
        {"Vehicle", 1, "Rewards/vehicle"},     {"Coins", 300, "Rewards/coins_medium"},
        {"Coins", 500, "Rewards/coins_medium"}, {"Vehicle", 1, "Rewards/vehicle"},
        {"Coins", 1000, "Rewards/coins_large"},
    };
}

void DailyRewards::SetUp() {
    Singleton::SetUp();
    if (!IsSharedInstance()) return;
    rewards = ReadSettingsObjects("rewards.daily", DefaultRewards(), Reward::Read);
}

Reward DailyRewards::GetReward(int day) const {
    if (day < 0 || day >= cycleLength()) {
        Logger::Error("Daily reward " + std::to_string(day) + " is outside the cycle of " +
                      std::to_string(cycleLength()) + " days");
        return {};
    }
    return rewards[static_cast<size_t>(day)];
}

bool DailyRewards::CanClaim() const { return ClaimableOn(clock.Today()); }
int DailyRewards::CurrentDay() const { return DayOn(clock.Today()); }

bool DailyRewards::ClaimableOn(std::int64_t today) const {
    // A clock set back before the last claim waits for a later date rather than paying again.
    return !PlayerPrefs::HasKey(kLastClaimDateKey) || today > PlayerPrefs::GetInt(kLastClaimDateKey);
}

int DailyRewards::DayOn(std::int64_t today) const {
    // The empty table has to be ruled out here, since the remainder below divides by the cycle
    // length.
    if (!PlayerPrefs::HasKey(kLastClaimDateKey) || cycleLength() == 0) return 0;
    const std::int64_t daysSince = today - PlayerPrefs::GetInt(kLastClaimDateKey);
    const int lastDay = PlayerPrefs::GetInt(kLastClaimedDayKey);
    // Claim never gets this answer, as ClaimableOn has already refused such a date; it is for
    // screens asking which day was paid last.
    if (daysSince <= 0) return lastDay;
    // In a cycle of seven, last day 2 gives 3 and last day 6 gives 7 % 7 = 0, the first day again.
    if (daysSince == 1) return (lastDay + 1) % cycleLength();
    return 0;  // a day was missed
}

bool DailyRewards::Claim() {
    const std::int64_t today = clock.Today();
    if (!ClaimableOn(today)) {
        Logger::Warning("Daily reward already claimed today");
        return false;
    }
    if (cycleLength() == 0) {
        Logger::Error("Daily reward not claimed: the reward table is empty");
        return false;
    }
    if (!RewardGrants::Connected(RewardGrants::daily, "Daily reward")) return false;
    // Must come before the new date is stored: from then on DayOn answers with the last claimed
    // day.
    const int day = DayOn(today);
    RewardGrants::daily(day, rewards[static_cast<size_t>(day)].reward);
    PlayerPrefs::SetInt(kLastClaimDateKey, static_cast<int>(today));
    PlayerPrefs::SetInt(kLastClaimedDayKey, day);
    onClaimPrize.Invoke(day);
    return true;
}

}  // namespace platform
