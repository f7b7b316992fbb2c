#pragma once

#include "notifications/reward_claim_listener.h"
#include "platform/rewards/timed_rewards.h"

namespace game {

// Tallies every timed reward claimed while it is enabled.
class IntegrationTimedRewards : public RewardClaimListener<platform::TimedRewards> {
public:
    void OnClaimPrizeTimedRewards(int index) { Count(index); }
};

}  // namespace game
