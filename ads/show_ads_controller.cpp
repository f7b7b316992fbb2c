/*
 * Decides whether an ad request may go out now and which network gets it. A request passes the
 * remote switches and the gap clocks first, then goes to the preferred network, and to the other
 * only if the first showed nothing. Networks report back through InterstitialShown and
 * RewardedAdCompleted, which restart a clock and pay the pending reward. Start-up is separate:
 * InitialAdsCallForAllNetworks returns until its conditions hold together, then does its loading
 * once. The backdrops and the not-available panel share ShowKept, which builds them on first use.
 */
#include "ads/show_ads_controller.h"

#include "ads/admob_ads_controller.h"
#include "ads/applovin_ads_controller.h"
#include "ads/loading_screen.h"
#include "ads/show_ads_flag_server_download.h"
#include "core/scene/engine.h"
#include "core/system/debug_extensions.h"
#include "core/system/logger.h"
#include "core/system/reachability.h"
#include "core/scene/resources.h"
#include "core/flow/time.h"
#include "platform/ads/direct_ad_sdk.h"

namespace game {

namespace {

float Now() { return engine::Time::time(); }

}  // namespace

void ShowAdsController::Awake() {
    SetUp();
    // Invoke and CancelInvoke find these methods by text, so a renamed method needs its string
    // changed here and at the calls.
    RegisterInvokable("HideRewardedAdNotAvailablePanel", &ShowAdsController::HideRewardedAdNotAvailablePanel);
    RegisterInvokable("HideBlackAppOpenCanvas", &ShowAdsController::HideBlackAppOpenCanvas);
    RegisterInvokable("LoadBannerAd", &ShowAdsController::LoadBannerAd);
}

bool ShowAdsController::IsInternetAvailable() {
    return engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
}

// Serves two kinds of request. A plain one that is refused ends silently; a rewarded one shows the
// not-available panel when offline, switched off or without an ad, but also ends silently while
// the rewarded gap is running.
void ShowAdsController::ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd, Reward onRewarded) {
    if (!doConsiderAsRewardedAd) {
        if (!showInterstitialAdsFlag) return;
        // Both gaps must be strictly over. With a delay of 10, an interstitial at 100 and an
        // app-open ad at 105, a request at 115 is still refused and one at 115.1 goes on.
        if (!(Now() > lastTimeInterstitialAdCalled + interstitialAdDelayTime &&
              Now() > lastTimeAppOpenAdCalled + interstitialAdDelayTime)) {
            return;
        }
        // Set before a network is tried, because InterstitialShown reads it to choose which clock
        // to restart.
        isCurrentCallIsRewardedCall = false;
        TryInterstitialOnNetworks(doForceAdmobAd);
        return;
    }
    if (!IsInternetAvailable() || !showRewardedAdsFlag) {
        ShowRewardedAdNotAvailablePanel();
        return;
    }
    if (Now() <= lastTimeRewardedInterstitialAdCalled + rewardedAdDelayTime) return;
    pendingReward_ = nullptr;
    isCurrentCallIsRewardedCall = true;
    // The reward is stored only after the network has reported success, so RewardedAdCompleted
    // must come after this call returns to find it.
    if (TryInterstitialOnNetworks(doForceAdmobAd)) {
        pendingReward_ = std::move(onRewarded);
    } else {
        ShowRewardedAdNotAvailablePanel();
    }
}

// Unlike the rewarded branch of ShowInterstitialAd, a request inside the gap also ends at the
// panel. With a delay of 30 and the last rewarded ad at 100, a request at 130 is refused and one
// at 130.1 may be served.
bool ShowAdsController::ShowRewardedAd(bool doForceAdmobAd, Reward onRewarded) {
    pendingReward_ = nullptr;  // a new request replaces any reward still waiting
    if (IsInternetAvailable() && showRewardedAdsFlag && Now() > lastTimeRewardedInterstitialAdCalled + rewardedAdDelayTime) {
        isCurrentCallIsRewardedCall = true;
        if (TryRewardedOnNetworks(doForceAdmobAd)) {
            pendingReward_ = std::move(onRewarded);
            return true;
        }
    }
    ShowRewardedAdNotAvailablePanel();
    return false;
}

void ShowAdsController::RewardedAdCompleted() {
    // The slot is emptied before the reward runs, so a repeated report pays nothing, and a reward
    // that itself requests another ad does not have its new entry wiped afterwards.
    Reward reward = std::exchange(pendingReward_, nullptr);
    if (!reward) return;
    ++shownAds.rewards_paid;
    engine::Logger::Info("Rewarded ad reward paid");
    reward();
}

bool ShowAdsController::TryInterstitialOnNetworks(bool doForceAdmobAd) {
    ApplovinAdsController* mediation = ApplovinAdsController::Instance();
    AdmobAdsController* direct = AdmobAdsController::Instance();
    auto tryMediation = [&] {
        if (!mediation || !mediation->IsInterstitialAdAvailable()) return false;
        return mediation->ShowInterstitialAd();
    };
    auto tryDirect = [&] {
        if (!direct || !direct->IsInterstitialAdAvailable()) return false;
        return direct->ShowInterstitialAd();
    };
    // The short-circuit keeps this to one ad: the second network is asked only when the first had
    // none available or failed to show it.
    return doForceAdmobAd ? (tryDirect() || tryMediation()) : (tryMediation() || tryDirect());
}

bool ShowAdsController::TryRewardedOnNetworks(bool doForceAdmobAd) {
    ApplovinAdsController* mediation = ApplovinAdsController::Instance();
    AdmobAdsController* direct = AdmobAdsController::Instance();
    auto tryMediation = [&] {
        if (!mediation || !mediation->IsRewardedAdAvailable()) return false;
        return mediation->ShowRewardedAd();
    };
    // The direct network serves rewarded requests with its rewarded interstitial, while mediation
    // uses its rewarded ad.
    auto tryDirect = [&] {
        if (!direct || !direct->IsRewardedInterstitialAdAvailable()) return false;
        return direct->ShowRewardedInterstitialAd();
    };
    return doForceAdmobAd ? (tryDirect() || tryMediation()) : (tryMediation() || tryDirect());
}

void ShowAdsController::ShowAppOpenAd() {
    if (!IsInternetAvailable() || !showInterstitialAdsFlag || !showAppOpenAdsFlag) return;
    // Here the gap ends exactly at its limit: after an interstitial at 100, a call at 104.9 is
    // refused and one at 105 passes. The three clocks are checked so that an app-open ad does not
    // follow closely on another full-screen ad.
    if (Now() < lastTimeAppOpenAdCalled + kAppOpenGap || Now() < lastTimeInterstitialAdCalled + kAppOpenGap ||
        Now() < lastTimeRewardedInterstitialAdCalled + kAppOpenGap) {
        return;
    }
    ApplovinAdsController* mediation = ApplovinAdsController::Instance();
    AdmobAdsController* direct = AdmobAdsController::Instance();
    auto tryMediation = [&] {
        if (!mediation || !mediation->IsAppOpenReadyToShow()) return false;
        // No result comes back from this call, so being ready counts as shown and the direct
        // network is not tried after it.
        mediation->ShowAdIfReady();
        return true;
    };
    auto tryDirect = [&] {
        if (!direct || !direct->IsAppOpenReadyToShow()) return false;
        direct->ShowAppOpenAd();
        SkipLoadingScreen();
        return true;
    };
    if (doShowMediatedAppOpen) {
        if (!tryMediation()) tryDirect();
    } else {
        if (!tryDirect()) tryMediation();
    }
}

void ShowAdsController::SkipLoadingScreen() {
    if (LoadingScreen* loader = LoadingScreen::active) loader->ShortenWait(1);
}

void ShowAdsController::OnAppStateChanged(platform::AppState state) {
    if (state == platform::AppState::Foreground && showAppOpenAdsFlag) ShowAppOpenAd();
}

void ShowAdsController::OnApplicationPause(bool paused) {
    engine::DebugExtensions::Log(std::string("IsAplicationPaused : ") + (paused ? "True" : "False"));
    // Only the change from paused to resumed gets through, which is why isApplicationPaused is
    // updated last. The gap is measured from the last app-open ad alone, so a recent interstitial
    // does not block this one.
    if (isApplicationPaused && !paused && doShowAppOpenAfterAd && showInterstitialAdsFlag && IsInternetAvailable() &&
        Now() >= lastTimeAppOpenAdCalled + kAppOpenGap) {
        ApplovinAdsController* mediation = ApplovinAdsController::Instance();
        if (mediation && mediation->IsAppOpenReadyToShow()) mediation->ShowAdIfReady();
    }
    isApplicationPaused = paused;
}

void ShowAdsController::InitialAdsCallForAllNetworks() {
    AdmobAdsController* direct = AdmobAdsController::Instance();
    ApplovinAdsController* mediation = ApplovinAdsController::Instance();
    // Callers may arrive in any order and more than once; until the conditions below hold a call
    // changes nothing, and after the first full pass this flag turns the later ones away.
    if (isInitialAdsCallForAllNetworksAlreadyCalled) return;
    if (AdmobAdsController::isAdmobInitialized != true || !mediation || !mediation->IsInitialized() ||
        !RemoteConfigurationApplied() || !direct) {
        return;
    }
    direct->SubscribeAppState(this);
    isInitialAdsCallForAllNetworksAlreadyCalled = true;
    engine::Logger::Info("Ad networks started");
    if (showBannerAdsFlag) LoadBannerAd();
    // With interstitials off, start-up ends here: a banner may have been requested, but app-open
    // and rewarded preloading and the mediation's InitializeAllAds are skipped.
    if (!showInterstitialAdsFlag) return;
    if (showAppOpenAdsFlag) LoadAppOpenAd();
    // The answers of these availability calls are ignored; they are made as part of the
    // preloading.
    direct->IsInterstitialAdAvailable();
    if (showRewardedAdsFlag) {
        direct->IsRewardedInterstitialAdAvailable();
        mediation->IsRewardedAdAvailable();
    }
    mediation->InitializeAllAds();
}

bool ShowAdsController::RemoteConfigurationApplied() {
    ShowAdsFlag_ServerDownload* configuration = ShowAdsFlag_ServerDownload::Instance();
    return configuration && configuration->dataDownloadedFromServerFlag;
}

void ShowAdsController::LoadAppOpenAd() {
    if (AdmobAdsController* direct = AdmobAdsController::Instance()) direct->LoadAppOpenAd();
    if (ApplovinAdsController* mediation = ApplovinAdsController::Instance()) mediation->LoadAppOpenAd();
}

// Only the network chosen by doShowMediatedBanner is used; if it is not ready the other does not
// step in, and the load is retried instead.
void ShowAdsController::LoadBannerAd() {
    if (!showBannerAdsFlag) return;
    ApplovinAdsController* mediation = ApplovinAdsController::Instance();
    AdmobAdsController* direct = AdmobAdsController::Instance();
    if (doShowMediatedBanner && mediation && mediation->IsInitialized()) {
        mediation->RequestBannerAd();
        return;
    }
    if (!doShowMediatedBanner && direct && AdmobAdsController::isAdmobInitialized == true) {
        direct->RequestBannerAd();
        return;
    }
    // The count goes up before the wait is worked out, so the retries come after 5, 10 and 15
    // seconds; at a count of 3 no further one is scheduled. Nothing in this class sets the count
    // back.
    if (bannerLoadCount <= 2) {
        ++bannerLoadCount;
        Invoke("LoadBannerAd", 5.0f * static_cast<float>(bannerLoadCount));
    }
}

bool ShowAdsController::ShowBannerAd() {
    if (!showBannerAdsFlag) return false;
    return ForwardBanner("ShowBannerAd", &ApplovinAdsController::ShowBannerAd, &AdmobAdsController::ShowBannerAd);
}

// Hiding and destroying do not look at showBannerAdsFlag, so a banner already on screen can still
// be removed after banners are switched off.
bool ShowAdsController::HideBannerAd() {
    return ForwardBanner("HideBannerAd", &ApplovinAdsController::HideBannerAd, &AdmobAdsController::HideBannerAd);
}

bool ShowAdsController::DestroyBannerAd() {
    return ForwardBanner("DestroyBannerAd", &ApplovinAdsController::DestroyBannerAd,
                         &AdmobAdsController::DestroyBannerAd);
}

// Takes the same operation as a member pointer for each network, so the choice of network and the
// error message are written once for the three banner calls.
bool ShowAdsController::ForwardBanner(const char* operation, bool (ApplovinAdsController::*mediated)(),
                                      bool (AdmobAdsController::*direct)()) {
    if (doShowMediatedBanner) {
        if (ApplovinAdsController* mediation = ApplovinAdsController::Instance()) return (mediation->*mediated)();
    } else if (AdmobAdsController* network = AdmobAdsController::Instance()) {
        return (network->*direct)();
    }
    engine::Logger::Error(std::string("ShowAdsController.") + operation + ": no " +
                          (doShowMediatedBanner ? "mediation" : "direct") + " network for banners");
    return false;
}

// Works on the caller's own reference: when it is empty a new object is made and stored there,
// otherwise the kept one is shown again. It can return with the reference still empty, if there is
// no template or the object could not be made, so callers that go on to use it must test it.
void ShowAdsController::ShowKept(engine::Ref<engine::GameObject>& kept,
                                 const std::shared_ptr<const engine::ObjectTemplate>& prefab, const char* whenMissing) {
    if (!kept) {
        if (!prefab) {
            engine::Logger::Warning(whenMissing);
            return;
        }
        engine::GameObject* made = engine::Instantiate(*prefab);
        if (!made) return;  // logged by Instantiate
        engine::Engine::Current().DontDestroyOnLoad(made);
        kept = made;
    }
    kept->SetActive(true);
}

void ShowAdsController::ShowBlackBarBannerCanvas() { ShowKept(canvasBlackBarInstantiateObject, canvasBlackBarPrefab, "There is no banner backdrop to show"); }
void ShowAdsController::HideBlackBarBannerCanvas() {
    if (canvasBlackBarInstantiateObject) canvasBlackBarInstantiateObject->SetActive(false);
}
void ShowAdsController::DestroyBlackBarBannerCanvas() {
    if (canvasBlackBarInstantiateObject) engine::Object::Destroy(canvasBlackBarInstantiateObject);
}
void ShowAdsController::ShowBlackAppOpenCanvas() {
    ShowKept(canvasBlackAppOpenInstantiateObject, canvasBlackAppOpenPrefab, "There is no app-open backdrop to show");
}
void ShowAdsController::HideBlackAppOpenCanvas() {
    if (canvasBlackAppOpenInstantiateObject) canvasBlackAppOpenInstantiateObject->SetActive(false);
}
void ShowAdsController::DestroyBlackAppOpenCanvas() {
    if (canvasBlackAppOpenInstantiateObject) engine::Object::Destroy(canvasBlackAppOpenInstantiateObject);
}

void ShowAdsController::ShowRewardedAdNotAvailablePanel() {
    ShowKept(adNotAvailableCanvasInstance, adNotAvailableCanvasPrefab,
             "No rewarded ad is available, and there is no panel to say so");
    if (!adNotAvailableCanvasInstance) return;
    // Drops the hide left over from an earlier refusal. With refusals at 0 and 1 second the panel
    // stays until 3; without this the first timer would close it at 2.
    CancelInvoke("HideRewardedAdNotAvailablePanel");
    Invoke("HideRewardedAdNotAvailablePanel", kNotAvailablePanelSeconds);
}

void ShowAdsController::HideRewardedAdNotAvailablePanel() {
    if (adNotAvailableCanvasInstance) adNotAvailableCanvasInstance->SetActive(false);
}

void ShowAdsController::DestroyRewardedAdNotAvailablePanel() {
    if (adNotAvailableCanvasInstance) engine::Object::Destroy(adNotAvailableCanvasInstance);
}

// Restarts one clock only. After a rewarded call at 100 with a delay of 30, the next rewarded ad
// waits until after 130, while the clock for plain interstitials is untouched.
void ShowAdsController::InterstitialShown() {
    if (isCurrentCallIsRewardedCall) {
        lastTimeRewardedInterstitialAdCalled = engine::Time::time();
    } else {
        lastTimeInterstitialAdCalled = engine::Time::time();
    }
    ++shownAds.interstitial;
}

}  // namespace game
