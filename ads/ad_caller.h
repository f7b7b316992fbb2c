#pragma once

#include "core/scene/behaviour.h"

namespace game {

// Lets a panel or a button ask for an interstitial or a rewarded ad: each time it is
// enabled, or when a button calls it.
class AdCaller : public engine::Behaviour {
public:
    bool doForceToPlayAdmobAd = true;
    bool doShowStaticAdOnEnable = true;
    bool doShowRewardedAdOnEnable = false;
    int currentRewardedAdId = 9999;

    void OnEnable() override;

    void ShowStaticAd(bool doConsiderAsRewardedAd);
    void ShowRewardedAd();
    static bool IsInternetAvailable();

private:
    // Sets the class-wide reward identifier; the coin grants pay by it when the ad completes.
    void PrepareReward() const;
};

}  // namespace game
