#pragma once

#include "core/scene/ref.h"
#include "core/scene/singleton.h"
#include "core/flow/time_hold.h"
#include "platform/ads/ad_event.h"

#include <string>

namespace platform {
class MediationAdSdk;
}

namespace game {

enum class BannerCountType;

// The mediation network's adapter: app-open ads, interstitials, rewarded ads and up to two
// banners. It keeps one ad of each full-screen kind loaded, reloads after every show and
// retries failed loads with growing delays. Its SDK calls back on a thread of its own, so
// every handler's work is queued on the main thread.
class ApplovinAdsController : public engine::Singleton<ApplovinAdsController> {
public:
    std::string mediationSdkKey;
    std::string AppOpenAdUnitId = "ENTER_AppOpen_AD_UNIT_ID_HERE";
    std::string BannerAdUnitId_1 = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string BannerAdUnitId_2 = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    bool isInterstitialInProgress = false;
    bool isRewardedInProgress = false;
    bool isLocallyInitializedFlag = false;
    int interstitialRetryAttempt = 0;
    bool interstitialInitializedLocally = false;
    int rewardedRetryAttempt = 0;
    bool rewardedInitializedLocally = false;

    engine::Ref<platform::MediationAdSdk> sdk;  // on the same object unless set

    static constexpr int kInterstitialRetryLimit = 4;

    BannerCountType bannerCountType() const;

    bool IsInitialized() const;
    void InitialAdsCallForApplovin();
    void InitializeAllAds();
    bool IsAppOpenReadyToShow();
    void LoadAppOpenAd();
    void ShowAdIfReady();
    bool IsInterstitialAdAvailable();
    // The show operations answer whether the ad went on screen.
    bool ShowInterstitialAd();
    bool IsRewardedAdAvailable();
    bool ShowRewardedAd();
    void RequestBannerAd();
    // The banner operations answer false when they failed (logged as an error).
    bool ShowBannerAd();
    void ShowBannerAdIndividual(const std::string& bannerAdId);
    bool HideBannerAd();
    bool DestroyBannerAd();
    // Opens the SDK's debugger panel (network, units, last load results).
    void ShowMediationDebugger();

    void Awake() override;
    void Start() override;

private:
    void OnSdkEvent(const platform::AdEvent& event);  // on the main thread
    void OnAppOpenEvent(const platform::AdEvent& event);
    void OnInterstitialEvent(const platform::AdEvent& event);
    void OnRewardedEvent(const platform::AdEvent& event);
    void OnBannerEvent(const platform::AdEvent& event);
    // Throws when there is no banner to act on.
    void RequireBanner() const;
    // Shows one banner and starts its automatic refresh.
    void ShowRefreshing(int bannerView);
    void SetUpInterstitial();
    void SetUpRewarded();
    void LoadInterstitial();
    void LoadRewardedAd();
    void RetryInterstitial() { IsInterstitialAdAvailable(); }
    void RetryRewarded() { IsRewardedAdAvailable(); }
    void ShowAppOpenNow();
    bool dual() const;

    int bannerView_1 = 0;  // the SDK's banner handles; 0: none
    int bannerView_2 = 0;
    bool bannersSubscribed_ = false;
    // Hidden by the caller: a load reported meanwhile (a refresh, or the first load) keeps it so.
    bool bannersHidden_ = false;
    // The game stands still while one of this network's full-screen ads is up.
    engine::TimeHold fullScreenAd_{"mediation full-screen ad"};
    // Whether the interstitial on screen was asked for in place of a rewarded ad: read when
    // it is shown, as a later call may change the facade's flag before the ad's events come.
    bool interstitialShownAsRewarded_ = false;
};

}  // namespace game
