#include "notifications/reward_tally.h"

#include "core/logger.h"
#include "core/player_prefs.h"

namespace game {

using engine::PlayerPrefs;

void RewardTally::Add(const platform::Reward& reward) {
    engine::Logger::Info(reward.unit);
    engine::Logger::Info(std::to_string(reward.reward));
    PlayerPrefs::SetInt(kKey, PlayerPrefs::GetInt(kKey, 0) + reward.reward);
    PlayerPrefs::Save();
}

}  // namespace game
