#include "ads/show_ads_controller.h"

#include "ads/show_ads_flag_server_download.h"
#include "core/engine.h"
#include "core/logger.h"
#include "core/reachability.h"
#include "core/resources.h"
#include "core/time.h"

namespace game {

void ShowAdsController::Awake() {
    SetUp();
    RegisterInvokable("HideRewardedAdNotAvailablePanel", &ShowAdsController::HideRewardedAdNotAvailablePanel);
}

bool ShowAdsController::IsInternetAvailable() {
    return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}

bool ShowAdsController::ShowRewardedAd(bool doForceAdmobAd, Reward onRewarded) {
    pendingReward_ = nullptr;  // a new request replaces any reward still waiting
    if (IsInternetAvailable() && showRewardedAdsFlag &&
        engine::Time::time() > lastTimeRewardedInterstitialAdCalled + rewardedAdDelayTime) {
        isCurrentCallIsRewardedCall = true;
        if (TryShowRewardedAdOnNetworks(doForceAdmobAd)) {
            pendingReward_ = std::move(onRewarded);
            return true;
        }
    }
    ShowRewardedAdNotAvailablePanel();
    return false;
}

bool ShowAdsController::ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd) {
    engine::Logger::Info(std::string("Interstitial ad asked for (forced: ") + (doForceAdmobAd ? "yes" : "no") +
                         ", as rewarded: " + (doConsiderAsRewardedAd ? "yes" : "no") + "); no network to show it");
    return false;
}

void ShowAdsController::RewardedAdCompleted() {
    Reward reward = std::exchange(pendingReward_, nullptr);
    if (reward) reward();
}

bool ShowAdsController::TryShowRewardedAdOnNetworks(bool) { return false; }

void ShowAdsController::ShowRewardedAdNotAvailablePanel() {
    if (!adNotAvailableCanvasInstance) {
        if (!adNotAvailableCanvasPrefab) {
            engine::Logger::Warning("No rewarded ad is available, and there is no panel to say so");
            return;
        }
        engine::GameObject* panel = engine::Instantiate(*adNotAvailableCanvasPrefab);
        if (!panel) return;  // logged by Instantiate
        engine::Engine::Current().DontDestroyOnLoad(panel);
        adNotAvailableCanvasInstance = panel;
    }
    adNotAvailableCanvasInstance->SetActive(true);
    CancelInvoke("HideRewardedAdNotAvailablePanel");
    Invoke("HideRewardedAdNotAvailablePanel", kNotAvailablePanelSeconds);
}

void ShowAdsController::HideRewardedAdNotAvailablePanel() {
    if (adNotAvailableCanvasInstance) adNotAvailableCanvasInstance->SetActive(false);
}

void ShowAdsController::InitialAdsCallForAllNetworks() {
    // Of its three callers only the configuration exists so far; the ad networks' own
    // start-up joins here once they are built in.
    ShowAdsFlag_ServerDownload* configuration = ShowAdsFlag_ServerDownload::Instance();
    if (!configuration || !configuration->dataDownloadedFromServerFlag) return;
    engine::Logger::Info("Ad start-up: the configuration is applied; no ad network is built in to start");
}

}  // namespace game
