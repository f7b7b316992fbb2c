#pragma once

#include "core/flow/event.h"
#include "core/scene/singleton.h"
#include "platform/rewards/reward.h"
#include "platform/rewards/reward_clock.h"

#include <vector>

namespace platform {

// A reward for each consecutive calendar day of play. The table (one entry per day of the
// cycle, read from the settings "rewards.daily") is paid in order, one claim per day; after
// the last day the cycle starts again, and a day without a claim restarts it at the first.
// Its state lives in the preference store under keys of its own and is read at every use.
class DailyRewards : public engine::Singleton<DailyRewards> {
public:
    static constexpr const char* kLastClaimDateKey = "DailyRewards.LastClaimDate";
    static constexpr const char* kLastClaimedDayKey = "DailyRewards.LastClaimedDay";

    std::vector<Reward> rewards;  // the cycle; filled from the settings when set up
    RewardClock clock;
    engine::Event<int> onClaimPrize;  // the claimed day, after it was paid

    static std::vector<Reward> DefaultRewards();

    // The reward of a day of the cycle (0-based); an empty record, logged, outside it.
    Reward GetReward(int day) const;
    int cycleLength() const { return static_cast<int>(rewards.size()); }

    bool CanClaim() const;
    // The day a claim now pays; once today's claim is made, the day claimed today.
    int CurrentDay() const;
    // Pays the current day through the game's grant, records it and raises onClaimPrize.
    // False, logged, when today was already claimed or nothing can pay it.
    bool Claim();

protected:
    void SetUp() override;

private:
    // Both read the calendar once, so a claim at midnight pays and records the same date.
    bool ClaimableOn(std::int64_t today) const;
    int DayOn(std::int64_t today) const;
};

}  // namespace platform
