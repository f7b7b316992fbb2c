/*
 * Shows what each timed reward pays and how long it still has to wait, asking the component for
 * the time left at every redraw instead of counting down itself. Update adds up unscaled frame
 * time until a redraw is due; enabling the panel and claiming redraw at once and restart that
 * count.
 */
#include "platform/rewards/timed_rewards_panel.h"

#include "core/flow/time.h"
#include "platform/rewards/reward_panel_parts.h"
#include "platform/rewards/timed_rewards.h"

#include <cstdio>

namespace platform {

namespace {

using Parts = RewardPanelParts;

TimedRewards* Live() { return Parts::Live<TimedRewards>("TimedRewardsPanel", "TimedRewards"); }

}  // namespace

std::string TimedRewardsPanel::Countdown(std::int64_t seconds) {
    char text[32];
    // 3909 seconds split into 1, 65 % 60 = 5 and 9, shown as "1:05:09"; 1799 has no hours and
    // gives "29:59".
    const auto h = static_cast<long long>(seconds / 3600), m = static_cast<long long>(seconds / 60 % 60),
               s = static_cast<long long>(seconds % 60);
    if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

void TimedRewardsPanel::OnEnable() { Refresh(); }

// Real time: the waits run on the wall clock, also while the game is paused.
void TimedRewardsPanel::Update() {
    sinceRefresh_ += engine::Time::unscaledDeltaTime();
    if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void TimedRewardsPanel::ClaimReward(int index) {
    if (TimedRewards* rewards = Live()) rewards->Claim(index);
    Refresh();
}

void TimedRewardsPanel::Refresh() {
    // Reset before the component is looked up, so while none is alive Update logs the error once
    // per interval and not every frame.
    sinceRefresh_ = 0;
    TimedRewards* rewards = Live();
    if (!rewards) return;
    for (int i = 0; i < rewards->count(); ++i) {
        const auto row = static_cast<size_t>(i);
        // Read once per row, so the label and the button agree even if the wait ends during the
        // redraw.
        const std::int64_t left = rewards->SecondsLeft(i);
        if (engine::Text* label = Parts::RowAt(rewardLabels, row)) {
            const Reward reward = rewards->GetReward(i);
            label->text = std::to_string(reward.reward) + " " + reward.unit;
        }
        if (engine::Text* label = Parts::RowAt(timeLabels, row)) label->text = left == 0 ? kReadyText : Countdown(left);
        if (engine::Button* button = Parts::RowAt(claimButtons, row)) button->interactable = left == 0;
    }
}

}  // namespace platform
