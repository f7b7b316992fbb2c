/*
 * Writes the mediation controller's interstitial flag to a label on every update and, on request,
 * zeroes the facade's two ad delays.
 */
#include "ads/testing_script.h"

#include "ads/applovin_ads_controller.h"
#include "ads/show_ads_controller.h"

namespace game {

void TestingScript::Update() {
    ApplovinAdsController* mediation = ApplovinAdsController::Instance();
    // Without a label or controller, any earlier text stays.
    if (!a || !mediation) return;
    a->text = std::string("isInterstitialInProgress ") + (mediation->isInterstitialInProgress ? "True" : "False");
}

void TestingScript::ResetTimers() {
    if (ShowAdsController* facade = ShowAdsController::Instance()) {
        facade->interstitialAdDelayTime = 0;
        facade->rewardedAdDelayTime = 0;
    }
}

}  // namespace game
