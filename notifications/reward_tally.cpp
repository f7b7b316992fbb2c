/*
 * Adds each claimed amount to one stored integer, whatever the unit, starting from 0 when the key
 * is missing, and saves at once so the total does not wait for a later save.
 */
#include "notifications/reward_tally.h"

#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "progress/preference_keys.h"

namespace game {

using engine::PlayerPrefs;

void RewardTally::Add(const platform::Reward& reward) {
    engine::Logger::Info(reward.unit);
    engine::Logger::Info(std::to_string(reward.reward));
    const char* key = PreferenceKeys::kRewardTally;
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + reward.reward);
    PlayerPrefs::Save();
}

}  // namespace game
