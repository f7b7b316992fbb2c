/*
 * Draws the cycle as coloured tiles and offers the claim, taking both the current day and whether
 * it can be claimed from the shared component. It keeps no state of its own, so ClaimReward
 * redraws whatever the outcome was.
 */
#include "platform/rewards/daily_rewards_panel.h"

#include "platform/rewards/daily_rewards.h"
#include "platform/rewards/reward_panel_parts.h"

#include <algorithm>

namespace platform {

namespace {

DailyRewards* Live() { return RewardPanelParts::Live<DailyRewards>("DailyRewardsPanel", "DailyRewards"); }

}  // namespace

std::string DailyRewardsPanel::DayText(int day, const Reward& reward) {
    std::string pays = reward.unit == "Coins" ? std::to_string(reward.reward) + " " + reward.unit : reward.unit;
    return "DAY " + std::to_string(day + 1) + "\n" + pays;
}

void DailyRewardsPanel::ClaimReward() {
    if (DailyRewards* rewards = Live()) rewards->Claim();
    Refresh();
}

void DailyRewardsPanel::Refresh() {
    DailyRewards* rewards = Live();
    if (!rewards) return;
    const bool claimable = rewards->CanClaim();
    const int current = rewards->CurrentDay();
    // Tiles beyond the cycle are left untouched, and days beyond the tiles are not drawn.
    const int shown = std::min(static_cast<int>(dayTiles.size()), rewards->cycleLength());
    for (int day = 0; day < shown; ++day) {
        const auto at = static_cast<size_t>(day);
        // The current day is the one to be paid before a claim and the one just paid after it.
        // With current 2, days 0 and 1 are dimmed, and day 2 is lit while claimable and dimmed
        // afterwards.
        const bool paid = day < current || (day == current && !claimable);
        if (dayTiles[at]) dayTiles[at]->color = paid ? kPaidColour : day == current ? kTodayColour : kLaterColour;
        if (at < dayLabels.size() && dayLabels[at]) dayLabels[at]->text = DayText(day, rewards->GetReward(day));
    }
    if (claimButton) claimButton->interactable = claimable;
    if (statusLabel) {
        statusLabel->text = claimable ? "Claim your reward for day " + std::to_string(current + 1)
                                      : "Come back tomorrow for your next reward";
    }
}

}  // namespace platform
