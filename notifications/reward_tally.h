#pragma once

#include "platform/rewards/reward.h"

namespace game {

// The running total of claimed daily and timed reward amounts. Nothing in the game reads
// it; it is a record kept for the operators.
class RewardTally {
public:
    // Logs the record's unit and amount (always, not through the debug gate), adds the
    // amount to the total and flushes the store.
    static void Add(const platform::Reward& reward);
};

}  // namespace game
