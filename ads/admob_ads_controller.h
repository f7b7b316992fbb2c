#pragma once

#include "ads/banner_size.h"
#include "core/flow/event.h"
#include "core/scene/ref.h"
#include "core/scene/singleton.h"
#include "core/flow/time_hold.h"
#include "core/math/vector2.h"
#include "platform/ads/ad_event.h"
#include "platform/ads/simulated_ad_sdk.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DirectAdSdk;
}

namespace game {

class ShowAdsController;

// The direct network's adapter: it gathers consent at start-up (the game stands still
// meanwhile), initialises the SDK once consent allows ads, and offers the facade app-open
// ads, interstitials, rewarded interstitials and one or two banners.
class AdmobAdsController : public engine::Singleton<AdmobAdsController> {
public:
    using Clock = std::chrono::system_clock;

    // absent: not started (or failed); false: under way; true: initialised.
    static inline std::optional<bool> isAdmobInitialized;
    // Read from the "ads.testDeviceIds" setting at start-up; handed to the SDK and the consent service.
    static inline std::vector<std::string> TestDeviceIds;
    // The local clock the app-open ad's expiry is measured on; tests set their own.
    static inline std::function<Clock::time_point()> localClock = [] { return Clock::now(); };

    std::string _appId;
    std::string appOpenAd_id;
    std::string _bannerID;
    engine::Vector2 adSize{320, 50};
    platform::AdPosition adPosition = platform::AdPosition::TopRight;
    std::string _bannerID_2;
    engine::Vector2 adSize_2{320, 50};
    platform::AdPosition adPosition_2 = platform::AdPosition::TopLeft;
    BannerSize adSize_InSingleMode = BannerSize::AdaptiveHalfCenter;
    platform::AdPosition adPosition_InSingleMode = platform::AdPosition::Top;
    float screenPercentage = 55;
    std::string _interstitialID;
    std::string _rewarded_interstitialID;
    engine::Event<> OnInterstitialAdClosedEvent;
    engine::Event<> OnInterstitialAdLoadedEvent;
    engine::Event<> OnRewardedInterstitialAdClosedEvent;
    engine::Event<> OnRewardedInterstitialAdLoadedEvent;
    static constexpr std::chrono::hours TIMEOUT{4};

    engine::Ref<platform::DirectAdSdk> sdk;  // on the same object unless set

    // The banner size requested in single-banner mode, in density-independent pixels.
    engine::Vector2 SingleModeBannerSize() const;

    void InitialAdsCallForAdmob();
    void RequestBannerAd();
    // The banner operations answer false when they failed (logged as an error).
    bool ShowBannerAd();
    bool HideBannerAd();
    bool DestroyBannerAd();
    bool IsInterstitialAdAvailable();
    void RequestAndLoadInterstitialAd();
    // The show operations answer whether the ad went on screen.
    bool ShowInterstitialAd();
    bool IsRewardedInterstitialAdAvailable();
    void RequestAndLoadRewardedInterstitialAd();
    bool ShowRewardedInterstitialAd();
    void LoadAppOpenAd();
    bool IsAppOpenReadyToShow();
    void ShowAppOpenAd();

    // The banner views (1 or 2) as the backdrop lays itself out by them.
    bool HasBannerView(int which) const;
    float BannerHeightPixels(int which) const;

    // The facade listens to the SDK's application-state notifier from its start-up step.
    void SubscribeAppState(ShowAdsController* facade);

    void Awake() override;
    void Start() override;

private:
    void InitializeSdk();
    void OnSdkEvent(const platform::AdEvent& event);
    void OnBannerImpressionRecorded(const std::string& unit);
    void OnAppOpenEvent(const platform::AdEvent& event);
    void ShowFirstAppOpen();
    void ShowHeldAppOpen();
    bool dual() const;
    void CreateBannerView(int which);
    bool Guarded(const char* operation, const std::function<bool()>& call);

    int bannerView = 0;  // the SDK's banner handles; 0: none
    int bannerView_2 = 0;
    bool appOpenHeld_ = false;
    Clock::time_point _expireTime{};
    bool appStateSubscribed_ = false;
    // The game stands still while one of this network's full-screen ads is up, and while
    // consent is gathered at start-up.
    engine::TimeHold fullScreenAd_{"direct full-screen ad"};
    engine::TimeHold consentForm_{"consent form"};
    // Whether the interstitial on screen was asked for in place of a rewarded ad: read when
    // it is shown, as a rewarded request between its close and the close's handler would
    // otherwise pay for an ad not watched.
    bool interstitialShownAsRewarded_ = false;
};

}  // namespace game
