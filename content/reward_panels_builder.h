#pragma once

#include "content/menu_layers.h"

#include <string>

namespace game {

// The reward components of the menu with their screens: the daily reward, the timed
// rewards and the achievements, and the listeners that tally the claimed rewards.
class RewardPanelsBuilder {
public:
    static constexpr const char* kClaimDailyRewardButton = "ClaimDailyRewardButton";
    static constexpr const char* kDailyRewardCloseButton = "DailyRewardCloseButton";
    static constexpr const char* kTimedRewardsCloseButton = "TimedRewardsCloseButton";
    static constexpr const char* kAchievementsCloseButton = "AchievementsCloseButton";
    static std::string ClaimTimedRewardButton(int index) { return "ClaimTimedReward" + std::to_string(index); }
    static std::string ClaimAchievementButton(int id) { return "ClaimAchievement" + std::to_string(id); }

    static void Build(const MenuLayers& layers);

private:
    static void DailyPanel(engine::GameObject& layer);
    static void TimedPanel(engine::GameObject& layer);
    static void AchievementsPanel(engine::GameObject& layer);
};

}  // namespace game
