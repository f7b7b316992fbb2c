#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/button.h"
#include "core/math/color.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

#include <string>
#include <vector>

namespace platform {

struct Reward;

// The daily reward component's screen: one tile per day of the cycle, the day a claim pays
// lit, the days already paid in this run of days dimmed, and the claim button.
class DailyRewardsPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> dayTiles;  // day order, first day first
    std::vector<engine::Ref<engine::Text>> dayLabels;  // same order
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Text> statusLabel;

    static constexpr engine::Color kPaidColour{0.25f, 0.25f, 0.28f, 1};
    static constexpr engine::Color kTodayColour{0.20f, 0.70f, 0.30f, 1};
    static constexpr engine::Color kLaterColour{0.15f, 0.35f, 0.55f, 1};

    void OnEnable() override { Refresh(); }

    // Claims today's reward, then shows the new state.
    void ClaimReward();
    void Refresh();

    // "DAY 3" over what it pays: "100 Coins", "Vehicle".
    static std::string DayText(int day, const Reward& reward);
};

}  // namespace platform
