#include "device/continues_internet_connectivity_controller.h"

#include "ads/show_ads_controller.h"
#include "core/panel_switch.h"
#include "core/time.h"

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
        ResumeTimeScale();
        frozeTheGame_ = false;
        ShowScreen(false);
        if (ShowAdsController* ads = ShowAdsController::Instance()) ads->ShowInterstitialAd(true, false);
    } else if (!online && !ScreenShown()) {
        PauseTimeScale();
        frozeTheGame_ = true;
        ShowScreen(true);
    }
}

void ContinuesInternetConnectivityController::OnDestroy() {
    if (frozeTheGame_) ResumeTimeScale();
    TearDown();
}

void ContinuesInternetConnectivityController::PauseTimeScale() {
    lastTimeScale = Time::timeScale();
    Time::SetTimeScale(0);
}

void ContinuesInternetConnectivityController::ResumeTimeScale() { Time::SetTimeScale(lastTimeScale); }

// The freeze counts as the screen too, so a missing or hidden screen never makes a second
// freeze overwrite the game speed to restore with 0.
bool ContinuesInternetConnectivityController::ScreenShown() const {
    return frozeTheGame_ || (internetConnectivityCanvas && internetConnectivityCanvas->activeInHierarchy());
}

void ContinuesInternetConnectivityController::ShowScreen(bool shown) {
    engine::PanelSwitch::Show(internetConnectivityCanvas, shown, "internetConnectivityCanvas");
}

}  // namespace game
