/*
 * Runs the direct network's ads from consent to closing. Start finds the SDK, listens to its
 * events and gathers consent; once ads may be requested, InitializeSdk starts the network, and its
 * completion queues the facade's initial ads call on the main thread. From then on the request and
 * show methods drive the SDK, while OnSdkEvent brings results back: it moves the time hold,
 * reports to analytics, grants rewards and refills what was shown. The static isAdmobInitialized
 * gates loading, and appOpenHeld_ with _expireTime decides whether an app-open ad may be shown.
 */
#include "ads/admob_ads_controller.h"

#include "ads/ad_adapter_support.h"
#include "ads/ad_consent_controller.h"
#include "ads/ads_analytics_controller.h"
#include "ads/show_ads_controller.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/storage/settings.h"
#include "core/system/debug_extensions.h"
#include "core/system/logger.h"
#include "core/flow/main_thread_dispatcher.h"
#include "core/system/screen.h"
#include "core/flow/time.h"
#include "platform/ads/direct_ad_sdk.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace game {

using platform::AdEvent;
using platform::AdEventKind;
using platform::AdFormat;

namespace {

constexpr auto Facade = &AdAdapterSupport::Facade;

using AdType = AdsAnalyticsController::AdType;
using BannerAdTypes = AdsAnalyticsController::BannerAdTypes;

// The direct network pays in millionths of the currency, as a whole number.
std::int64_t PaidValueMicros(const AdEvent& event) { return std::llround(event.info.revenue * 1e6); }

// Passing micros makes analytics build the direct payload. Revenue of 0.0125 becomes 12500;
// rounding instead of cutting off keeps a product that lands just below a whole number from losing
// a micro.
void ReportRevenue(const std::string& unit, const AdEvent& event) {
    AdAdapterSupport::ReportRevenue(unit, event, PaidValueMicros(event));
}

// The setting's identifiers; an entry that is not text is logged and left out.
std::vector<std::string> ReadTestDeviceIds() {
    std::vector<std::string> ids;
    // Read as plain JSON so that its shape can be checked here: a setting of the wrong kind costs
    // the test devices, not the rest of start-up.
    const nlohmann::json listed = engine::Engine::Current().settings().Read<nlohmann::json>("ads.testDeviceIds");
    if (!listed.is_array()) {
        engine::Logger::Error("ads.testDeviceIds is not a list; no test devices this run");
        return ids;
    }
    for (const auto& id : listed) {
        if (id.is_string()) {
            ids.push_back(id.get<std::string>());
        } else {
            engine::Logger::Error("ads.testDeviceIds: " + id.dump() + " is not an identifier; left out");
        }
    }
    return ids;
}

}  // namespace

// Adds the adapter's name for the log. A false answer can mean a throw or a plain refusal such as
// an ad that is not ready; only the throw is logged here.
bool AdmobAdsController::Guarded(const char* operation, const std::function<bool()>& call) {
    return AdAdapterSupport::Guarded("AdmobAdsController", operation, call);
}

void AdmobAdsController::Awake() {
    SetUp();
    // Invoke finds its target by name, so both delayed steps are registered before any code can
    // schedule them.
    RegisterInvokable("ShowFirstAppOpen", &AdmobAdsController::ShowFirstAppOpen);
    RegisterInvokable("ShowHeldAppOpen", &AdmobAdsController::ShowHeldAppOpen);
}

void AdmobAdsController::Start() {
    Guarded("Start", [&] {
        if (!sdk) sdk = gameObject()->GetComponent<platform::DirectAdSdk>();
        // Throwing is how start-up gives up: Guarded logs the reason and the remaining steps are
        // skipped. The banner and app-open operations then find sdk empty and refuse.
        if (!sdk) throw std::runtime_error("no direct ad SDK on its object; no direct ads this run");
        // Attached before the network is initialised, so the results of the first loads reach
        // OnSdkEvent.
        sdk->AddListener([this](const AdEvent& event) { OnSdkEvent(event); });
        // Must come before GatherConsent, which copies TestDeviceIds into its request.
        TestDeviceIds = ReadTestDeviceIds();
        sdk->SetRequestConfiguration(TestDeviceIds);
        AdConsentController* consent = AdConsentController::Instance();
        if (!consent) throw std::runtime_error("no AdConsentController; ads wait for consent");
        engine::DebugExtensions::Log("Gathering advertising consent");
        // The game stands still while consent is gathered; the game's own first-launch panel
        // may hold it still too, under a hold of its own.
        consentForm_.Take();
        // The answer may arrive after this object is gone; the reference then tests false, where a
        // captured this would dangle.
        engine::Ref<AdmobAdsController> self(this);
        consent->GatherConsent([self](std::optional<std::string> error) {
            if (error) {
                engine::DebugExtensions::LogError("Failed to gather consent with error: " + *error);
            } else if (AdConsentController* gathered = AdConsentController::Instance()) {
                engine::DebugExtensions::Log(std::string("Consent status: ") + platform::ConsentStatusName(gathered->status()));
            }
            AdConsentController* now = AdConsentController::Instance();
            if (!self) return;
            // An error does not decide the matter: if the service allows ads in spite of it, the
            // network still starts. The hold is given back on either outcome, or the game would
            // stay stopped.
            if (now && now->CanRequestAds()) self->InitializeSdk();
            self->consentForm_.GiveBack();
        });
        // Does not wait for the gathering to end when consent already allows ads. Whichever comes
        // second, this call or the callback's, normally finds initialisation begun and returns at
        // once.
        if (consent->CanRequestAds()) InitializeSdk();
        return true;
    });
}

void AdmobAdsController::InitializeSdk() {
    // Tests for a value, not for true: false means under way and must block a second start as
    // well.
    if (isAdmobInitialized.has_value()) return;
    // Set before the call, so that a completion raised inside Initialize is not overwritten with
    // false.
    isAdmobInitialized = false;
    engine::Logger::Info("Initialising the direct ad network");
    engine::Ref<AdmobAdsController> self(this);
    sdk->Initialize([self](const platform::SimulatedAdSdk::AdapterStates& states) {
        if (states.empty()) {
            // No adapter said how it stands: not initialised, so the next start-up asks again.
            engine::Logger::Error("Direct ad network initialisation completed without a status");
            isAdmobInitialized.reset();
            return;
        }
        for (const auto& [name, state] : states) engine::DebugExtensions::Log("Adapter " + name + " is " + state);
        engine::DebugExtensions::Log("Direct ad network initialisation complete");
        // The flag is static and describes the network, not this object, so it is set even when
        // the controller is gone; only the follow-up call needs self.
        isAdmobInitialized = true;
        if (self) self->InitialAdsCallForAdmob();
    });
}

void AdmobAdsController::InitialAdsCallForAdmob() {
    // The facade is looked up when the queued step runs, not when it is queued, as it may be gone
    // by then.
    engine::MainThreadDispatcher::Enqueue([] {
        if (ShowAdsController* facade = Facade()) facade->InitialAdsCallForAllNetworks();
    });
}

void AdmobAdsController::SubscribeAppState(ShowAdsController* facade) {
    // A second subscription would deliver every state change twice. The flag stays unset while
    // there is no SDK, so a call made too early can be repeated.
    if (appStateSubscribed_ || !sdk) return;
    appStateSubscribed_ = true;
    sdk->appStateChanged.AddListener(facade, &ShowAdsController::OnAppStateChanged);
}

// Without a facade this answers false, so the single-banner layout applies.
bool AdmobAdsController::dual() const {
    ShowAdsController* facade = Facade();
    return facade && facade->bannerCountType == BannerCountType::DualBanner;
}

engine::Vector2 AdmobAdsController::SingleModeBannerSize() const {
    // Pixels over dpi give inches, and there are 160 density-independent pixels to the inch: 1080
    // pixels at 480 dpi are 2.25 inches, so 360 units.
    const float fullWidth = static_cast<float>(engine::Screen::width()) / engine::Screen::dpi() * 160;
    switch (adSize_InSingleMode) {
        case BannerSize::Banner: return {320, 50};
        case BannerSize::AdaptiveHalfCenter:
            // The percentage is cut to a whole unit: 55 percent of 360 gives a banner 198 wide,
            // with the height fixed at 50.
            return {static_cast<float>(static_cast<int>(screenPercentage / 100 * fullWidth)), 50};
        case BannerSize::MediumRectangle: return {300, 250};
        case BannerSize::IABBanner: return {468, 60};
        case BannerSize::Leaderboard: return {728, 90};
        case BannerSize::AdaptiveBanner: break;
    }
    // AdaptiveBanner leaves the switch to land here and takes the full width, 360 by 50 on the
    // screen above.
    return {static_cast<float>(static_cast<int>(fullWidth)), 50};
}

// Overwrites the stored handle without destroying what it named, so callers first destroy the old
// view or make sure the SDK no longer has it. Size and position come from the fields as they
// stand.
void AdmobAdsController::CreateBannerView(int which) {
    if (which == 1) {
        bannerView = sdk->CreateBanner(_bannerID, adPosition, adSize);
    } else {
        bannerView_2 = sdk->CreateBanner(_bannerID_2, adPosition_2, adSize_2);
    }
}

void AdmobAdsController::RequestBannerAd() {
    Guarded("RequestBannerAd", [&] {
        if (!sdk) return false;
        if (bannerView) sdk->DestroyBanner(bannerView);
        // The dual layout is the starting point: first banner top right, second top left, both 320
        // by 50. Single mode then replaces the first banner's size and position.
        adSize = {320, 50};
        adPosition = platform::AdPosition::TopRight;
        if (!dual()) {
            adSize = SingleModeBannerSize();
            adPosition = adPosition_InSingleMode;
        }
        CreateBannerView(1);
        if (dual()) {
            if (bannerView_2) sdk->DestroyBanner(bannerView_2);
            adSize_2 = {320, 50};
            adPosition_2 = platform::AdPosition::TopLeft;
            CreateBannerView(2);
        }
        Facade()->ShowBlackBarBannerCanvas();
        return true;
    });
}

bool AdmobAdsController::ShowBannerAd() {
    return Guarded("ShowBannerAd", [&] {
        if (!sdk) return false;
        bool missing = false;
        for (int which : {1, 2}) {
            if (which == 2 && !dual()) break;
            const int handle = which == 1 ? bannerView : bannerView_2;
            // A non-zero handle is not enough: the SDK must still know the view, otherwise it
            // counts as missing and is made again below.
            if (handle && sdk->HasBanner(handle)) {
                sdk->ShowBanner(handle);
            } else {
                missing = true;
            }
        }
        // RequestBannerAdSafeNullCheck: make only the views that are missing.
        if (missing) {
            // No ShowBanner follows for a new view, as it shows itself once loaded. It takes the
            // size and position last set by RequestBannerAd, or the field defaults if that has not
            // run.
            if (!bannerView || !sdk->HasBanner(bannerView)) CreateBannerView(1);
            if (dual() && (!bannerView_2 || !sdk->HasBanner(bannerView_2))) CreateBannerView(2);
        }
        Facade()->ShowBlackBarBannerCanvas();
        return true;
    });
}

// Keeps the handles, so ShowBannerAd can bring the same views back; after DestroyBannerAd it has
// to create new ones.
bool AdmobAdsController::HideBannerAd() {
    return Guarded("HideBannerAd", [&] {
        if (!sdk) return false;
        sdk->HideBanner(bannerView);
        if (dual()) sdk->HideBanner(bannerView_2);
        Facade()->HideBlackBarBannerCanvas();
        return true;
    });
}

bool AdmobAdsController::DestroyBannerAd() {
    return Guarded("DestroyBannerAd", [&] {
        if (!sdk) return false;
        sdk->DestroyBanner(bannerView);
        if (dual()) sdk->DestroyBanner(bannerView_2);
        bannerView = bannerView_2 = 0;
        Facade()->DestroyBlackBarBannerCanvas();
        return true;
    });
}

bool AdmobAdsController::HasBannerView(int which) const {
    const int handle = which == 1 ? bannerView : bannerView_2;
    return sdk && handle && sdk->HasBanner(handle);
}

float AdmobAdsController::BannerHeightPixels(int which) const {
    return sdk ? sdk->BannerHeightPixels(which == 1 ? bannerView : bannerView_2) : 0;
}

// A question with a side effect: when no ad is ready it starts loading one, so a later call can
// succeed. The close handler calls it just for that.
bool AdmobAdsController::IsInterstitialAdAvailable() {
    return Guarded("IsInterstitialAdAvailable", [&] {
        // An absent flag and false both differ from true, so nothing is loaded before
        // initialisation has completed.
        if (isAdmobInitialized != true) return false;
        if (sdk->IsReady(_interstitialID)) return true;
        RequestAndLoadInterstitialAd();
        return false;
    });
}

bool AdmobAdsController::IsRewardedInterstitialAdAvailable() {
    return Guarded("IsRewardedInterstitialAdAvailable", [&] {
        if (isAdmobInitialized != true) return false;
        if (sdk->IsReady(_rewarded_interstitialID)) return true;
        RequestAndLoadRewardedInterstitialAd();
        return false;
    });
}

void AdmobAdsController::RequestAndLoadInterstitialAd() {
    Guarded("RequestAndLoadInterstitialAd", [&] {
        // The loading test must precede Forget: availability is asked repeatedly, and without it
        // each question during a load would discard that load and start over.
        if (!ShowAdsController::IsInternetAvailable() || sdk->IsLoading(_interstitialID)) return false;
        sdk->Forget(_interstitialID);
        sdk->Load(AdFormat::Interstitial, _interstitialID);
        return true;
    });
}

void AdmobAdsController::RequestAndLoadRewardedInterstitialAd() {
    Guarded("RequestAndLoadRewardedInterstitialAd", [&] {
        if (!ShowAdsController::IsInternetAvailable() || sdk->IsLoading(_rewarded_interstitialID)) return false;
        sdk->Forget(_rewarded_interstitialID);
        sdk->Load(AdFormat::RewardedInterstitial, _rewarded_interstitialID);
        return true;
    });
}

bool AdmobAdsController::ShowInterstitialAd() {
    return Guarded("ShowInterstitialAd", [&] {
        if (!sdk->IsReady(_interstitialID)) return false;
        // Copied before Show, so a close event finds the right answer however soon it comes.
        interstitialShownAsRewarded_ = Facade()->isCurrentCallIsRewardedCall;
        if (!sdk->Show(_interstitialID)) return false;
        Facade()->InterstitialShown();
        return true;
    });
}

// Grants nothing itself: the reward arrives with RewardReceived, and closing the ad only refills
// and reports. The time and the count change only once the SDK has accepted the show.
bool AdmobAdsController::ShowRewardedInterstitialAd() {
    return Guarded("ShowRewardedInterstitialAd", [&] {
        if (!sdk->IsReady(_rewarded_interstitialID) || !sdk->Show(_rewarded_interstitialID)) return false;
        Facade()->lastTimeRewardedInterstitialAdCalled = engine::Time::time();
        ++Facade()->shownAds.rewarded;
        return true;
    });
}

void AdmobAdsController::LoadAppOpenAd() {
    Guarded("LoadAppOpenAd", [&] {
        if (!sdk || isAdmobInitialized != true) return false;
        // A held ad is dropped even if it could still be shown, so call this only when a
        // replacement is wanted.
        if (appOpenHeld_) {
            engine::DebugExtensions::Log("Destroying app open ad.");
            sdk->Forget(appOpenAd_id);
            appOpenHeld_ = false;
        }
        if (sdk->IsLoading(appOpenAd_id)) return false;
        engine::DebugExtensions::Log("Loading app open ad.");
        sdk->Load(AdFormat::AppOpen, appOpenAd_id);
        return true;
    });
}

bool AdmobAdsController::IsAppOpenReadyToShow() {
    // All four conditions are needed, and the time limit is strict: an ad loaded at 10:00 with the
    // four-hour TIMEOUT passes at 13:59 but not at 14:00, when a replacement is requested instead.
    if (appOpenHeld_ && sdk && sdk->IsReady(appOpenAd_id) && localClock() < _expireTime) return true;
    LoadAppOpenAd();
    return false;
}

void AdmobAdsController::ShowAppOpenAd() {
    // Repeats the readiness test instead of calling IsAppOpenReadyToShow, which would start a load
    // on failure; here a failure is only logged.
    if (!(appOpenHeld_ && sdk && sdk->IsReady(appOpenAd_id) && localClock() < _expireTime)) {
        engine::DebugExtensions::LogError("App open ad is not ready yet.");
        return;
    }
    engine::DebugExtensions::Log("Showing app open ad.");
    ShowAdsController* facade = Facade();
    facade->lastTimeAppOpenAdCalled = engine::Time::time();
    facade->ShowBlackAppOpenCanvas();
    // The backdrop goes up first and the ad follows after the facade's wait, so returning from
    // here does not mean that the ad is on screen.
    Invoke("ShowHeldAppOpen", facade->waitTimeToCallAppOpenAfterHideBanner);
}

void AdmobAdsController::ShowHeldAppOpen() {
    // The ad may have been dropped during the wait, so the held flag is checked again. The count
    // rises only if the SDK accepts the show.
    if (!appOpenHeld_ || !sdk || !sdk->Show(appOpenAd_id)) return;
    ++Facade()->shownAds.app_open;
}

void AdmobAdsController::ShowFirstAppOpen() {
    // Another load finishing during the delay can schedule this step again; the flag lets only the
    // first one through.
    if (ShowAdsController::isFirstAppOpenAdShown) return;
    ShowAdsController::isFirstAppOpenAdShown = true;
    Facade()->ShowAppOpenAd();
}

void AdmobAdsController::OnSdkEvent(const AdEvent& event) {
    // Runs before the facade check, so a closing ad gives the hold back even when the facade is
    // gone.
    AdAdapterSupport::FollowFullScreenAd(fullScreenAd_, event);
    ShowAdsController* facade = Facade();
    if (!facade) return;
    switch (event.format) {
        case AdFormat::AppOpen: OnAppOpenEvent(event); return;
        case AdFormat::Banner:
            if (event.kind == AdEventKind::Loaded) {
                ++facade->shownAds.banner_loads;
                OnBannerImpressionRecorded(event.unit);
            }
            if (event.kind == AdEventKind::RevenuePaid) {
                engine::DebugExtensions::Log("Banner view paid " + std::to_string(PaidValueMicros(event)) + " " + event.info.currency + ".");
                ReportRevenue(event.unit, event);
            }
            return;
        case AdFormat::Interstitial:
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial: break;
    }
    // App-open ads and banners have returned by now. Of the formats left, whatever is not an
    // interstitial is handled as a rewarded interstitial.
    const bool interstitial = event.format == AdFormat::Interstitial;
    switch (event.kind) {
        case AdEventKind::LoadFailed:
            engine::DebugExtensions::LogError("interstitial ad failed to load an ad with error : " + event.errorMessage);
            break;
        case AdEventKind::Loaded:
            engine::DebugExtensions::Log("Interstitial ad loaded with response : " + event.info.networkName + " " + event.unit);
            (interstitial ? OnInterstitialAdLoadedEvent : OnRewardedInterstitialAdLoadedEvent).Invoke();
            break;
        case AdEventKind::RevenuePaid:
            engine::DebugExtensions::Log("Interstitial ad paid " + std::to_string(PaidValueMicros(event)) + " " + event.info.currency + ".");
            ReportRevenue(event.unit, event);
            break;
        case AdEventKind::Hidden: {
            (interstitial ? OnInterstitialAdClosedEvent : OnRewardedInterstitialAdClosedEvent).Invoke();
            engine::Ref<AdmobAdsController> self(this);
            // Carried into the queued step by value, since another interstitial shown before that
            // step runs would overwrite the member.
            const bool asRewarded = interstitial && interstitialShownAsRewarded_;
            engine::MainThreadDispatcher::Enqueue([self, interstitial, asRewarded] {
                if (!self) return;
                if (!interstitial) {
                    // Called for its side effect: the ad just closed is used up, so this starts
                    // loading the next one.
                    self->IsRewardedInterstitialAdAvailable();
                    AdAdapterSupport::ReportAd(AdType::admob_rewarded_interstitial);
                    return;
                }
                self->IsInterstitialAdAvailable();
                ShowAdsController* now = Facade();
                // An interstitial shown in place of a rewarded ad pays on closing. The rewarded
                // branch above must not do so, as its reward comes through RewardReceived and
                // would be paid twice.
                if (asRewarded && now) now->RewardedAdCompleted();
                AdAdapterSupport::ReportAd(asRewarded ? AdType::admob_interstitial_asrewarded : AdType::admob_interstitial);
            });
            break;
        }
        case AdEventKind::RewardReceived:
            engine::MainThreadDispatcher::Enqueue([] {
                if (ShowAdsController* now = Facade()) now->RewardedAdCompleted();
            });
            break;
        default: break;
    }
}

void AdmobAdsController::OnBannerImpressionRecorded(const std::string& unit) {
    // A banner view shows itself when loaded: its load is its impression. Both banners
    // report when the two units are the same.
    AdsAnalyticsController* analytics = AdAdapterSupport::Analytics();
    if (!analytics) return;
    if (unit == _bannerID) analytics->AdAnalysis(BannerAdTypes::_first);
    if (unit == _bannerID_2) analytics->AdAnalysis(BannerAdTypes::_second);
}

void AdmobAdsController::OnAppOpenEvent(const AdEvent& event) {
    ShowAdsController* facade = Facade();
    switch (event.kind) {
        case AdEventKind::LoadFailed:
            engine::DebugExtensions::LogError("App open ad failed to load an ad with error : " + event.errorMessage);
            break;
        case AdEventKind::Loaded:
            engine::DebugExtensions::Log("App open ad loaded with response : " + event.info.networkName + " " + event.unit);
            appOpenHeld_ = true;
            _expireTime = localClock() + TIMEOUT;
            // Only the first app-open ad of the run shows itself on loading; later ones wait until
            // asked for. With doShowMediatedAppOpen set, that first show is delayed, and
            // ShowFirstAppOpen sets the flag when it runs.
            if (!ShowAdsController::isFirstAppOpenAdShown) {
                if (facade->doShowMediatedAppOpen) {
                    Invoke("ShowFirstAppOpen", 5);
                } else {
                    ShowAdsController::isFirstAppOpenAdShown = true;
                    facade->ShowAppOpenAd();
                }
            }
            break;
        case AdEventKind::RevenuePaid:
            engine::DebugExtensions::Log("App open ad paid " + std::to_string(PaidValueMicros(event)) + " " + event.info.currency + ".");
            ReportRevenue(appOpenAd_id, event);
            break;
        case AdEventKind::Displayed:
            // The network records the impression as the ad opens.
            AdAdapterSupport::ReportAd(AdType::admob_appopen);
            engine::DebugExtensions::Log("App open ad recorded an impression.");
            engine::DebugExtensions::Log("App open ad full screen content opened.");
            break;
        case AdEventKind::Clicked: engine::DebugExtensions::Log("App open ad was clicked."); break;
        case AdEventKind::Hidden:
            engine::DebugExtensions::Log("App open ad full screen content closed.");
            // Cleared before the reload, so LoadAppOpenAd does not treat the closed ad as one
            // still held.
            appOpenHeld_ = false;
            LoadAppOpenAd();
            facade->Invoke("HideBlackAppOpenCanvas", 2);
            break;
        case AdEventKind::DisplayFailed:
            engine::DebugExtensions::LogError("App open ad failed to open full screen content with error : " + event.errorMessage);
            // The backdrop went up before the show was tried, so a failed show has to take it down
            // just as a close does.
            facade->Invoke("HideBlackAppOpenCanvas", 2);
            break;
        default: break;
    }
}

}  // namespace game
