/*
 * Drives mediated ads through load, ready, show and reload, with SDK events moving each kind to
 * its next step. Start hooks the listener, waits for consent and then initialises the SDK; when
 * that is done the facade is told, and InitializeAllAds begins the first interstitial and rewarded
 * loads once the remote configuration is applied. Availability checks double as load triggers, so
 * the handlers and retries simply call them. The in-progress flags keep a kind from loading twice
 * at once. SDK calls mostly run inside Guarded, which turns a thrown error into a logged false.
 */
#include "ads/applovin_ads_controller.h"

#include "ads/ad_adapter_support.h"
#include "ads/ads_analytics_controller.h"
#include "ads/show_ads_controller.h"
#include "core/flow/coroutine_extensions.h"
#include "core/scene/game_object.h"
#include "core/system/debug_extensions.h"
#include "core/system/logger.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/flow/time.h"
#include "platform/ads/mediation_ad_sdk.h"
#include "platform/ads/mediation_debugger_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace game {

using platform::AdEvent;
using platform::AdEventKind;
using platform::AdFormat;

namespace {

// Looked up afresh at each call, since the facade can disappear with its scene; the result may be
// null.
constexpr auto Facade = &AdAdapterSupport::Facade;

using AdType = AdsAnalyticsController::AdType;
using BannerAdTypes = AdsAnalyticsController::BannerAdTypes;

// The mediation network's revenue report names no unit.
void ReportRevenue(const AdEvent& event) { AdAdapterSupport::ReportRevenue("", event); }

bool Guarded(const char* operation, const std::function<bool()>& call) {
    return AdAdapterSupport::Guarded("ApplovinAdsController", operation, call);
}

// The delay doubles with each failure and stops growing at the sixth: counter 1 gives 2, 3 gives
// 8, and both 6 and 9 give 64.
float RetryDelay(int counter) { return std::pow(2.0f, static_cast<float>(std::min(6, counter))); }

}  // namespace

void ApplovinAdsController::Awake() {
    SetUp();
    // Invoke starts these by name, so each string must match the one passed to Invoke in the event
    // handlers and ShowAdIfReady.
    RegisterInvokable("RetryInterstitial", &ApplovinAdsController::RetryInterstitial);
    RegisterInvokable("RetryRewarded", &ApplovinAdsController::RetryRewarded);
    RegisterInvokable("ShowAppOpenNow", &ApplovinAdsController::ShowAppOpenNow);
}

void ApplovinAdsController::Start() {
    if (!sdk) sdk = gameObject()->GetComponent<platform::MediationAdSdk>();
    if (!sdk) {
        engine::Logger::Error("ApplovinAdsController: no mediation SDK on its object; no mediated ads this run");
        return;
    }
    // Every callback arrives on the SDK's thread; its work is done on the main thread.
    engine::Ref<ApplovinAdsController> self(this);
    // The event is copied into the queued task because the SDK's reference may be gone when the
    // main thread gets to it. The Ref is tested again there, as this object may be destroyed in
    // between. Listening starts before Initialize so that no early event is missed.
    sdk->AddListener([self](const AdEvent& event) {
        engine::MainThreadDispatcher::Enqueue([self, event] {
            if (self) self->OnSdkEvent(event);
        });
    });
    sdk->sdkKey = mediationSdkKey;
    engine::CoroutineExtensions::WaitUntilConsentIsTaken([self] {
        // Consent may come after the controller or its SDK component is gone.
        if (!self || !self->sdk) return;
        self->sdk->Initialize([self](const platform::SimulatedAdSdk::AdapterStates&) {
            engine::MainThreadDispatcher::Enqueue([self] {
                if (self) self->InitialAdsCallForApplovin();
            });
        });
    });
}

// The setting is not stored here, so each banner operation follows the facade's current value;
// without a facade the answer is two banners.
BannerCountType ApplovinAdsController::bannerCountType() const {
    ShowAdsController* facade = Facade();
    return facade ? facade->bannerCountType : BannerCountType::DualBanner;
}

bool ApplovinAdsController::dual() const { return bannerCountType() == BannerCountType::DualBanner; }

// Covers a missing SDK too, so code that has passed this check may use sdk directly.
bool ApplovinAdsController::IsInitialized() const { return sdk && sdk->IsInitialized(); }

void ApplovinAdsController::InitialAdsCallForApplovin() {
    engine::Logger::Info("Mediation network initialised");
    // The app-open events are handled from here on (OnSdkEvent); the facade's start-up step
    // may now find this network ready.
    if (ShowAdsController* facade = Facade()) facade->InitialAdsCallForAllNetworks();
}

// Does its work once. A call that comes too early leaves the flag clear, so it can be repeated
// when the SDK, the facade and the remote configuration are ready. A kind switched off at that
// time is not loaded here, but an availability check can still set it up later through its load
// method.
void ApplovinAdsController::InitializeAllAds() {
    if (isLocallyInitializedFlag) return;
    ShowAdsController* facade = Facade();
    if (!IsInitialized() || !facade || !ShowAdsController::RemoteConfigurationApplied()) return;
    if (facade->showInterstitialAdsFlag) SetUpInterstitial();
    if (facade->showRewardedAdsFlag) SetUpRewarded();
    isLocallyInitializedFlag = true;
}

void ApplovinAdsController::SetUpInterstitial() {
    if (interstitialInitializedLocally) return;
    // The flag goes up before the load: LoadInterstitial calls back here while it is clear, and
    // the two would otherwise call each other without end.
    interstitialInitializedLocally = true;
    if (!isInterstitialInProgress) LoadInterstitial();
}

void ApplovinAdsController::SetUpRewarded() {
    if (rewardedInitializedLocally) return;
    rewardedInitializedLocally = true;
    if (!isRewardedInProgress) LoadRewardedAd();
}

void ApplovinAdsController::LoadInterstitial() {
    if (!interstitialInitializedLocally) {
        SetUpInterstitial();
        return;
    }
    // Marked before the request, so a check made while the load runs does not start another. The
    // Loaded event clears it, and so does a failure within the retry limit.
    isInterstitialInProgress = true;
    Guarded("LoadInterstitial", [&] {
        sdk->Load(AdFormat::Interstitial, InterstitialAdUnitId);
        return true;
    });
}

// Takes the same path as LoadInterstitial: the first call goes through SetUpRewarded, which sets
// its flag and comes back here to make the request.
void ApplovinAdsController::LoadRewardedAd() {
    if (!rewardedInitializedLocally) {
        SetUpRewarded();
        return;
    }
    isRewardedInProgress = true;
    Guarded("LoadRewardedAd", [&] {
        sdk->Load(AdFormat::Rewarded, RewardedAdUnitId);
        return true;
    });
}

// Answers for this moment and, when nothing is ready or loading, starts a load for a later call.
// Offline or before initialisation it starts nothing, so a retry that fires then ends there, and
// loading resumes at the next check made online.
bool ApplovinAdsController::IsInterstitialAdAvailable() {
    return Guarded("IsInterstitialAdAvailable", [&] {
        if (!ShowAdsController::IsInternetAvailable() || !IsInitialized()) return false;
        if (sdk->IsReady(InterstitialAdUnitId)) return true;
        if (!isInterstitialInProgress) LoadInterstitial();
        return false;
    });
}

bool ApplovinAdsController::IsRewardedAdAvailable() {
    return Guarded("IsRewardedAdAvailable", [&] {
        if (!ShowAdsController::IsInternetAvailable() || !IsInitialized()) return false;
        if (sdk->IsReady(RewardedAdUnitId)) return true;
        if (!isRewardedInProgress) LoadRewardedAd();
        return false;
    });
}

bool ApplovinAdsController::ShowInterstitialAd() {
    return Guarded("ShowInterstitialAd", [&] {
        if (!IsInitialized() || !sdk->IsReady(InterstitialAdUnitId)) return false;
        // Stored after the readiness test, so a call that finds no ad keeps the value of the ad
        // last shown, which its late events still need.
        interstitialShownAsRewarded_ = Facade()->isCurrentCallIsRewardedCall;
        if (!sdk->Show(InterstitialAdUnitId)) return false;
        Facade()->InterstitialShown();
        return true;
    });
}

bool ApplovinAdsController::ShowRewardedAd() {
    return Guarded("ShowRewardedAd", [&] {
        // Show comes last in the test, so the time stamp and the count below change just for an ad
        // the SDK accepted.
        if (!IsInitialized() || !sdk->IsReady(RewardedAdUnitId) || !sdk->Show(RewardedAdUnitId)) return false;
        Facade()->lastTimeRewardedInterstitialAdCalled = engine::Time::time();
        ++Facade()->shownAds.rewarded;
        return true;
    });
}

bool ApplovinAdsController::IsAppOpenReadyToShow() {
    return Guarded("IsAppOpenReadyToShow", [&] {
        if (!IsInitialized()) return false;
        if (sdk->IsReady(AppOpenAdUnitId)) return true;
        LoadAppOpenAd();
        return false;
    });
}

// App-open ads have no in-progress flag in this class; the SDK is asked whether one is loading or
// ready, so repeated calls do not pile up requests.
void ApplovinAdsController::LoadAppOpenAd() {
    Guarded("LoadAppOpenAd", [&] {
        if (!IsInitialized() || sdk->IsLoading(AppOpenAdUnitId) || sdk->IsReady(AppOpenAdUnitId)) return false;
        sdk->Load(AdFormat::AppOpen, AppOpenAdUnitId);
        return true;
    });
}

// Works in two steps: the black canvas goes up at once, and the ad follows after the facade's
// wait, through ShowAppOpenNow. The time stamp therefore marks the request, not the moment the ad
// appears. When nothing is ready a load starts instead, and the caller has to ask again.
void ApplovinAdsController::ShowAdIfReady() {
    Guarded("ShowAdIfReady", [&] {
        if (!IsInitialized() || !sdk->IsReady(AppOpenAdUnitId)) {
            LoadAppOpenAd();
            return false;
        }
        ShowAdsController* facade = Facade();
        facade->lastTimeAppOpenAdCalled = engine::Time::time();
        facade->ShowBlackAppOpenCanvas();
        Invoke("ShowAppOpenNow", facade->waitTimeToCallAppOpenAfterHideBanner);
        return true;
    });
}

void ApplovinAdsController::ShowAppOpenNow() {
    Guarded("ShowAppOpenNow", [&] {
        // The ad was found ready before the wait, so Show's own answer decides whether it counts
        // as shown.
        if (!sdk || !sdk->Show(AppOpenAdUnitId)) return false;
        ++Facade()->shownAds.app_open;
        return true;
    });
}

void ApplovinAdsController::OnSdkEvent(const AdEvent& event) {
    // The time hold is updated before the facade check, so an ad that closes after the facade is
    // gone still reaches it.
    AdAdapterSupport::FollowFullScreenAd(fullScreenAd_, event);
    if (!Facade()) return;  // the facade went with its scene; nothing left to report to
    switch (event.format) {
        case AdFormat::AppOpen: OnAppOpenEvent(event); break;
        case AdFormat::Interstitial: OnInterstitialEvent(event); break;
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial: OnRewardedEvent(event); break;
        case AdFormat::Banner: OnBannerEvent(event); break;
    }
}

void ApplovinAdsController::OnAppOpenEvent(const AdEvent& event) {
    ShowAdsController* facade = Facade();
    switch (event.kind) {
        case AdEventKind::Loaded:
            // The first app-open ad to load while the mediated switch is on is shown without being
            // asked for. The flag is static, so a controller made anew for another scene does not
            // repeat this, and it stays set even when the show fails.
            if (!ShowAdsController::isFirstAppOpenAdShown && facade->doShowMediatedAppOpen) {
                ShowAdsController::isFirstAppOpenAdShown = true;
                facade->ShowAppOpenAd();
            }
            break;
        case AdEventKind::Displayed:
            engine::DebugExtensions::Log("Mediated app open ad displayed: " + event.info.networkName + " " + event.unit);
            AdAdapterSupport::ReportAd(AdType::mediated_appopen);
            break;
        case AdEventKind::Hidden:
            // The next ad is requested at once, while the black canvas stays up for a further
            // delay of 2.
            LoadAppOpenAd();
            facade->Invoke("HideBlackAppOpenCanvas", 2);
            break;
        case AdEventKind::LoadFailed: engine::DebugExtensions::Log("Mediated app open ad failed to load: " + event.errorMessage); break;
        case AdEventKind::RevenuePaid: ReportRevenue(event); break;
        default: break;
    }
}

void ApplovinAdsController::OnInterstitialEvent(const AdEvent& event) {
    ShowAdsController* facade = Facade();
    switch (event.kind) {
        case AdEventKind::Loaded:
            engine::DebugExtensions::Log("Interstitial loaded");
            isInterstitialInProgress = false;
            interstitialRetryAttempt = 0;
            break;
        case AdEventKind::LoadFailed:
            // Failures 1 to 4 retry after 2, 4, 8 and 16; a successful load sets the count back to
            // zero.
            ++interstitialRetryAttempt;
            // From the fifth failure in a row the kind stays marked as loading: no more loads.
            if (interstitialRetryAttempt <= kInterstitialRetryLimit) {
                isInterstitialInProgress = false;
                Invoke("RetryInterstitial", RetryDelay(interstitialRetryAttempt));
            }
            break;
        case AdEventKind::DisplayFailed:
            // With the flag still set, the check below would report without starting the next
            // load.
            isInterstitialInProgress = false;
            IsInterstitialAdAvailable();
            break;
        case AdEventKind::Displayed: {
            const AdType kind =
                interstitialShownAsRewarded_ ? AdType::mediated_interstitial_adrewarded : AdType::mediated_interstitial;
            AdAdapterSupport::ReportAd(kind);
            break;
        }
        case AdEventKind::Hidden:
            engine::DebugExtensions::Log("Interstitial dismissed");
            isInterstitialInProgress = false;
            IsInterstitialAdAvailable();
            break;
        case AdEventKind::RevenuePaid:
            ReportRevenue(event);
            // An interstitial shown in place of a rewarded ad pays on its revenue.
            if (interstitialShownAsRewarded_) facade->RewardedAdCompleted();
            break;
        default: break;
    }
}

void ApplovinAdsController::OnRewardedEvent(const AdEvent& event) {
    switch (event.kind) {
        case AdEventKind::Loaded:
            engine::DebugExtensions::Log("Rewarded ad loaded");
            isRewardedInProgress = false;
            rewardedRetryAttempt = 0;
            break;
        case AdEventKind::LoadFailed:
            // Rewarded loads have no retry limit: from the sixth failure in a row the delay stays
            // at 64. The flag is cleared before the wait, so another check may load sooner; the
            // retry then finds that load running or its ad ready and starts no second one.
            ++rewardedRetryAttempt;
            isRewardedInProgress = false;
            Invoke("RetryRewarded", RetryDelay(rewardedRetryAttempt));
            break;
        case AdEventKind::DisplayFailed:
        // There is no flag to clear here, as the Loaded event already did that, so the check is
        // free to reload.
        case AdEventKind::Hidden: IsRewardedAdAvailable(); break;
        case AdEventKind::Displayed:
            AdAdapterSupport::ReportAd(AdType::mediated_rewarded);
            break;
        case AdEventKind::RewardReceived:
            engine::DebugExtensions::Log("Rewarded ad received reward");
            // The reward hangs on this event and not on Hidden, so an ad closed without it pays
            // nothing.
            Facade()->RewardedAdCompleted();
            break;
        case AdEventKind::RevenuePaid: ReportRevenue(event); break;
        default: break;
    }
}

void ApplovinAdsController::OnBannerEvent(const AdEvent& event) {
    switch (event.kind) {
        case AdEventKind::Loaded:
            // A load that arrives while the banners are hidden is still counted and reported
            // below; it just does not bring the banner back.
            if (!bannersHidden_) ShowBannerAdIndividual(event.unit);
            ++Facade()->shownAds.banner_loads;
            // Both banners report when the two units are the same.
            if (event.unit == BannerAdUnitId_1) AdAdapterSupport::ReportAd(BannerAdTypes::_first);
            if (event.unit == BannerAdUnitId_2) AdAdapterSupport::ReportAd(BannerAdTypes::_second);
            engine::DebugExtensions::Log("Banner ad loaded");
            break;
        case AdEventKind::LoadFailed:
            engine::DebugExtensions::LogError("Banner ad failed to load with error code: " + std::to_string(event.errorCode));
            Facade()->BannerAdLoadFailed.Invoke(event.unit, event.errorCode);
            break;
        case AdEventKind::Clicked: engine::DebugExtensions::Log("Banner ad clicked"); break;
        case AdEventKind::RevenuePaid:
            engine::DebugExtensions::Log("Banner ad revenue paid");
            ReportRevenue(event);
            break;
        default: break;
    }
}

// Makes no checks of its own: callers test for the SDK first, and an exception is left to their
// Guarded call.
void ApplovinAdsController::ShowRefreshing(int bannerView) {
    sdk->ShowBanner(bannerView);
    sdk->StartBannerAutoRefresh(bannerView);
}

// Throwing lets Guarded log the reason and answer false. The first handle stands for both layouts,
// since RequestBannerAd creates it in each.
void ApplovinAdsController::RequireBanner() const {
    if (!sdk) throw std::runtime_error("no mediation SDK");
    if (!bannerView_1) throw std::runtime_error("no banner requested");
}

void ApplovinAdsController::RequestBannerAd() {
    Guarded("RequestBannerAd", [&] {
        if (!ShowAdsController::IsInternetAvailable() || !IsInitialized()) return false;
        const engine::Vector2 standard{320, 50};
        // Two banners in the top corners let the game show between them; one alone sits on black.
        if (dual()) {
            bannerView_1 = sdk->CreateBanner(BannerAdUnitId_1, platform::AdPosition::TopLeft, standard);
            sdk->SetBannerBackgroundColor(bannerView_1, engine::Color::clear());
            bannerView_2 = sdk->CreateBanner(BannerAdUnitId_2, platform::AdPosition::TopRight, standard);
            sdk->SetBannerBackgroundColor(bannerView_2, engine::Color::clear());
        } else {
            bannerView_1 = sdk->CreateBanner(BannerAdUnitId_1, platform::AdPosition::Top, standard);
            sdk->SetBannerBackgroundColor(bannerView_1, engine::Color::black());
        }
        bannersSubscribed_ = true;
        // A new request undoes an earlier hide, so the banners appear when their load is reported.
        bannersHidden_ = false;
        return true;
    });
}

bool ApplovinAdsController::ShowBannerAd() {
    return Guarded("ShowBannerAd", [&] {
        RequireBanner();
        // Cleared after RequireBanner, so a call made without a banner fails and leaves an earlier
        // hide in force.
        bannersHidden_ = false;
        ShowRefreshing(bannerView_1);
        if (dual()) ShowRefreshing(bannerView_2);
        return true;
    });
}

void ApplovinAdsController::ShowBannerAdIndividual(const std::string& bannerAdId) {
    Guarded("ShowBannerAdIndividual", [&] {
        if (!sdk) return false;
        // The banner shows itself when loaded; this undoes a hide for that unit.
        if (bannerAdId == BannerAdUnitId_1) ShowRefreshing(bannerView_1);
        // A separate test, not an else: when both slots share one unit, a single call has to show
        // both banners.
        if (dual() && bannerAdId == BannerAdUnitId_2) ShowRefreshing(bannerView_2);
        return true;
    });
}

bool ApplovinAdsController::HideBannerAd() {
    return Guarded("HideBannerAd", [&] {
        RequireBanner();
        // Keeps OnBannerEvent from showing the banner again when a refresh reports a load. The
        // handles stay valid, so ShowBannerAd can bring the same banners back.
        bannersHidden_ = true;
        sdk->HideBanner(bannerView_1);
        if (dual()) sdk->HideBanner(bannerView_2);
        return true;
    });
}

bool ApplovinAdsController::DestroyBannerAd() {
    return Guarded("DestroyBannerAd", [&] {
        RequireBanner();
        sdk->DestroyBanner(bannerView_1);
        if (dual()) sdk->DestroyBanner(bannerView_2);
        // Zeroed handles make RequireBanner refuse a show, a hide or a second destroy until
        // RequestBannerAd creates new banners.
        bannerView_1 = bannerView_2 = 0;
        return true;
    });
}

void ApplovinAdsController::ShowMediationDebugger() {
    if (sdk) platform::MediationDebuggerPanel::Open(*sdk);
}

}  // namespace game
