#pragma once

#include "core/object_template.h"
#include "core/ref.h"
#include "core/singleton.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace game {

// The one door through which the game asks for advertisements. No ad network is built in
// yet, so every rewarded request ends with the "no ad available" panel and false.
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
    // The start-up step of the networks; the configuration calls it once a record applied.
    void InitialAdsCallForAllNetworks();
    // --- end of the remote configuration's fields ---

    bool showRewardedAdsFlag = false;
    float rewardedAdDelayTime = 30;                  // seconds of game clock between rewarded ads
    float lastTimeRewardedInterstitialAdCalled = -30;  // lets the first rewarded ad pass at once
    bool isCurrentCallIsRewardedCall = false;
    std::shared_ptr<const engine::ObjectTemplate> adNotAvailableCanvasPrefab;
    engine::Ref<engine::GameObject> adNotAvailableCanvasInstance;

    static constexpr float kNotAvailablePanelSeconds = 2;

    // True when an ad was shown; otherwise the not-available panel is shown for two seconds.
    bool ShowRewardedAd(bool doForceAdmobAd, Reward onRewarded = {});
    // A full-screen ad; doForceAdmobAd asks the mediation network first. No network is built
    // in yet: the request is only logged ("Interstitial ad asked for ...") and answered false.
    bool ShowInterstitialAd(bool doForceAdmobAd, bool doConsiderAsRewardedAd);
    // Called by the network that showed a rewarded ad once it reports the reward earned.
    void RewardedAdCompleted();
    static bool IsInternetAvailable();

    void Awake() override;

private:
    // Would ask the networks in the order set by doForceAdmobAd; there are none yet.
    bool TryShowRewardedAdOnNetworks(bool doForceAdmobAd);
    void ShowRewardedAdNotAvailablePanel();
    void HideRewardedAdNotAvailablePanel();

    Reward pendingReward_;
};

}  // namespace game
