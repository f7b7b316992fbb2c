#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/button.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The timed reward component's screen: per reward what it pays, the time left until it can
// be claimed (or "READY") and its claim button. The countdowns are refreshed once a second.
class TimedRewardsPanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> rewardLabels;  // reward order
    std::vector<engine::Ref<engine::Text>> timeLabels;
    std::vector<engine::Ref<engine::Button>> claimButtons;

    static constexpr float kRefreshSeconds = 1;
    static inline const std::string kReadyText = "READY";

    void OnEnable() override;
    void Update() override;

    void ClaimReward(int index);
    void Refresh();

    // "1:05:09", "29:59" under an hour.
    static std::string Countdown(std::int64_t seconds);

private:
    float sinceRefresh_ = 0;
};

}  // namespace platform
