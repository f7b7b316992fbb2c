#pragma once

#include "core/flow/event.h"
#include "core/scene/object_template.h"
#include "core/scene/ref.h"
#include "core/scene/singleton.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace platform {
enum class AppState;
}

namespace game {

class AdmobAdsController;
class ApplovinAdsController;

enum class BannerCountType { SingleBanner = 0, DualBanner = 1 };

// The one door through which the game asks for advertisements: it holds the ad switches and
// pacing times, picks the network that serves a request (mediation or direct), keeps the
// minimum gaps between full-screen ads, shows the black backdrops and the "no ad" panel, and
// starts both networks once consent, their SDKs and the remote configuration are ready.
//
// How a rewarded ad's reward reaches the one who asked: the caller hands ShowRewardedAd the
// reward to grant; the facade keeps it only when an ad is actually shown, and the network
// that showed it calls RewardedAdCompleted once the player has earned it, which runs that
// reward exactly once. A refused request, or a later one, drops it, so a reward never runs
// for an ad that was not watched or runs twice for one that was.
class ShowAdsController : public engine::Singleton<ShowAdsController> {
public:
    using Reward = std::function<void()>;

    // --- Written by the remote ad configuration (ShowAdsFlag_ServerDownload) ---
    bool showInterstitialAdsFlag = false;  // also required for app-open ads, in-game ads and the preloading
    bool showAppOpenAdsFlag = false;
    bool showRewardedAdsFlag = false;
    bool showBannerAdsFlag = false;
    bool showCustomNativeAdsFlag = false;  // cross-promotion panels
    bool doShowMediatedBanner = false;     // banners from the mediation network instead of the direct one
    bool doShowMediatedAppOpen = false;    // app-open ads: mediation network first
    bool doShowAppOpenAfterAd = false;     // a mediation app-open ad when the application is resumed
    bool doShowInGameAds = false;
    float inGameAdsDelayTime = 90;         // seconds between in-game ads
    bool isAdmobLimited = false;           // in-game ads prefer the mediation network
    bool doShowAdsOnVehiclePickup = false;  // kept as configured; nothing reads it
    float interstitialAdDelayTime = 10;    // seconds of game clock between plain interstitials
    float rewardedAdDelayTime = 30;        // seconds of game clock between rewarded ads
    // --- end of the remote configuration's fields ---
    // The -30 defaults let the first ads of a run pass the gap checks at once.
    float lastTimeInterstitialAdCalled = -30;
    float lastTimeRewardedInterstitialAdCalled = -30;
    float lastTimeAppOpenAdCalled = -30;
    BannerCountType bannerCountType = BannerCountType::DualBanner;
    bool isCurrentCallIsRewardedCall = false;
    std::shared_ptr<const engine::ObjectTemplate> canvasBlackBarPrefab;
    engine::Ref<engine::GameObject> canvasBlackBarInstantiateObject;
    std::shared_ptr<const engine::ObjectTemplate> canvasBlackAppOpenPrefab;
    engine::Ref<engine::GameObject> canvasBlackAppOpenInstantiateObject;
    static inline bool isFirstAppOpenAdShown = false;
    bool isInitialAdsCallForAllNetworksAlreadyCalled = false;
    bool isApplicationPaused = false;
    float waitTimeToCallAppOpenAfterHideBanner = 0.5f;
    int bannerLoadCount = 0;
    std::shared_ptr<const engine::ObjectTemplate> adNotAvailableCanvasPrefab;
    engine::Ref<engine::GameObject> adNotAvailableCanvasInstance;

    // What this run has shown and paid, for the autopilot's summary.
    struct ShownAds {
        int interstitial = 0;
        int rewarded = 0;
        int app_open = 0;
        int banner_loads = 0;
        int rewards_paid = 0;
    } shownAds;

    static constexpr float kNotAvailablePanelSeconds = 2;
    static constexpr float kAppOpenGap = 5;

    void ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd, Reward onRewarded = {});
    // True when an ad was shown; otherwise the not-available panel is shown for two seconds.
    bool ShowRewardedAd(bool doForceAdmobAd, Reward onRewarded = {});
    void ShowAppOpenAd();
    // The banner operations go to the network chosen for banners; false when it failed or
    // there is none (logged as an error).
    bool ShowBannerAd();
    bool HideBannerAd();
    bool DestroyBannerAd();
    // A requested banner could not be loaded: its unit and the network's error code.
    engine::Event<const std::string&, int> BannerAdLoadFailed;
    // The start-up step of the networks; each of its three callers (the configuration once a
    // record applied, and both networks once initialised) calls it, the last one does the work.
    void InitialAdsCallForAllNetworks();
    // A record of the remote configuration for this application has been applied.
    static bool RemoteConfigurationApplied();
    void OnAppStateChanged(platform::AppState state);
    // Called by the network that showed a rewarded ad once it reports the reward earned.
    void RewardedAdCompleted();
    // Called by a network that put an interstitial on screen: starts the gap its kind of call
    // (rewarded or plain) waits for, and counts it.
    void InterstitialShown();
    static bool IsInternetAvailable();

    void ShowBlackBarBannerCanvas();
    void HideBlackBarBannerCanvas();
    void DestroyBlackBarBannerCanvas();
    void ShowBlackAppOpenCanvas();
    void HideBlackAppOpenCanvas();
    void DestroyBlackAppOpenCanvas();

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    // Tries the networks in the order of the table; true when one showed an ad.
    bool TryInterstitialOnNetworks(bool doForceAdmobAd);
    bool TryRewardedOnNetworks(bool doForceAdmobAd);
    void LoadBannerAd();
    bool ForwardBanner(const char* operation, bool (ApplovinAdsController::*mediated)(),
                       bool (AdmobAdsController::*direct)());
    void LoadAppOpenAd();
    void SkipLoadingScreen();
    void ShowRewardedAdNotAvailablePanel();
    void HideRewardedAdNotAvailablePanel();
    void DestroyRewardedAdNotAvailablePanel();
    // Makes the object from its template once, kept alive across scene loads, and shows it.
    void ShowKept(engine::Ref<engine::GameObject>& kept, const std::shared_ptr<const engine::ObjectTemplate>& prefab,
                  const char* whenMissing);

    Reward pendingReward_;
};

}  // namespace game
