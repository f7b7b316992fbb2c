#pragma once

#include "notifications/reward_claim_listener.h"
#include "platform/rewards/daily_rewards.h"

namespace game {

// Tallies every daily reward claimed while it is enabled.
class IntegrationDailyRewards : public RewardClaimListener<platform::DailyRewards> {
public:
    void OnClaimPrizeDailyRewards(int day) { Count(day); }
};

}  // namespace game
