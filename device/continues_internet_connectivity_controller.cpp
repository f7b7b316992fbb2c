#include "device/continues_internet_connectivity_controller.h"

#include "ads/show_ads_controller.h"
#include "core/ui/panel_switch.h"
#include "core/flow/time.h"

namespace game {

using engine::Time;

bool ContinuesInternetConnectivityController::IsInternetAvailable() { return ShowAdsController::IsInternetAvailable(); }

void ContinuesInternetConnectivityController::Update() {
    const float step = Time::fixedDeltaTime();
    timeCounter += step;
    // 250 steps of 0.02 s add up to a hair under 5 in floats: that is still the 250th.
    if (timeCounter < waitTimeToCheck - step * 1e-3f) return;
    timeCounter = 0;
    Check();
}

void ContinuesInternetConnectivityController::Check() {
    const bool online = IsInternetAvailable();
    if (online && ScreenShown()) {
        offline_.GiveBack();
        ShowScreen(false);
        if (ShowAdsController* ads = ShowAdsController::Instance()) ads->ShowInterstitialAd(true, false);
    } else if (!online && !ScreenShown()) {
        offline_.Take();
        ShowScreen(true);
    }
}

// The hold counts as the screen too, so a missing or hidden screen still lets the game go
// once the network is back.
bool ContinuesInternetConnectivityController::ScreenShown() const {
    return offline_.held() || (internetConnectivityCanvas && internetConnectivityCanvas->activeInHierarchy());
}

void ContinuesInternetConnectivityController::ShowScreen(bool shown) {
    engine::PanelSwitch::Show(internetConnectivityCanvas, shown, "internetConnectivityCanvas");
}

}  // namespace game
