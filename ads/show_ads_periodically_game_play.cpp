/*
 * Paces the interstitials shown during a level. Update adds up play time and, once that time, the
 * facade's gaps and a loaded ad all allow it, shows a countdown canvas and starts a coroutine that
 * ends by asking ShowAdsController for the ad. Each canvas is made from its template on first use
 * and then only switched on and off until it is destroyed. A full-screen countdown freezes the
 * game through countdownHold_, so the ways out of a countdown (its normal end, the level's end,
 * the component's destruction) each give that hold back.
 */
#include "ads/show_ads_periodically_game_play.h"

#include "ads/admob_ads_controller.h"
#include "ads/applovin_ads_controller.h"
#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "core/scene/resources.h"
#include "core/flow/time.h"
#include "platform/ads/direct_ad_sdk.h"

namespace game {

using engine::Time;

namespace {

// The template's object, made on first use; it belongs to the current scene.
void ShowMade(engine::Ref<engine::GameObject>& made, const std::shared_ptr<const engine::ObjectTemplate>& prefab,
              const char* what) {
    if (!made) {
        if (!prefab) {
            engine::Logger::Warning(std::string("ShowAdsPeriodicallyGamePlay: no ") + what + " to show");
            return;
        }
        made = engine::Instantiate(*prefab);
        if (!made) return;  // logged by Instantiate
    }
    made->SetActive(true);
}

void Hide(const engine::Ref<engine::GameObject>& made) {
    if (made) made->SetActive(false);
}

// Dropping the reference as well lets the next ShowMade build a fresh object from the template.
void DestroyMade(engine::Ref<engine::GameObject>& made) {
    if (made) engine::Object::Destroy(made.get());
    made.reset();
}

// Asked every frame: only whether one is held, no load (the direct adapter reloads after each
// ad and failure on its own).
bool DirectNetworkHoldsAnInterstitial() {
    const AdmobAdsController* direct = AdmobAdsController::Instance();
    return AdmobAdsController::isAdmobInitialized == true && direct && direct->sdk &&
           direct->sdk->IsReady(direct->_interstitialID);
}

bool MediationHoldsAnInterstitial() {
    ApplovinAdsController* mediation = ApplovinAdsController::Instance();
    return mediation && mediation->IsInterstitialAdAvailable();
}

}  // namespace

// Both gaps must have passed, so an app-open ad delays an interstitial as much as another
// interstitial does. With a delay of 30 s, an interstitial called at 100 and an app-open ad at
// 120, the answer stays false up to and including 150.
bool ShowAdsPeriodicallyGamePlay::CanShowInterstitialNow() {
    const ShowAdsController* ads = ShowAdsController::Instance();
    if (!ads || !AdmobAdsController::Instance() || !ApplovinAdsController::Instance() || !ads->showInterstitialAdsFlag)
        return false;
    const float now = Time::time();
    if (!(now > ads->lastTimeInterstitialAdCalled + ads->interstitialAdDelayTime &&
          now > ads->lastTimeAppOpenAdCalled + ads->interstitialAdDelayTime))
        return false;
    if (ads->isAdmobLimited)
        return MediationHoldsAnInterstitial() || DirectNetworkHoldsAnInterstitial() || MediationHoldsAnInterstitial();
    // The direct network goes first here; the mediation network, which starts a load when it is
    // asked and has nothing, is asked only if the direct one holds no ad.
    return DirectNetworkHoldsAnInterstitial() || MediationHoldsAnInterstitial();
}

void ShowAdsPeriodicallyGamePlay::Update() {
    ShowAdsController* ads = ShowAdsController::Instance();
    // Time without a network, or with in-game ads switched off, is not counted towards the next
    // ad.
    if (levelOver_ || !ads || !ShowAdsController::IsInternetAvailable() || !ads->doShowInGameAds) return;
    timeCounterToShowAd += Time::deltaTime();
    // The counter keeps growing while no ad can be shown, so after a long wait the countdown
    // starts on the first frame that has one ready.
    if (!CanShowInterstitialNow()) return;
    // The counter knows only this class's countdowns; the second test also spaces them from
    // interstitials called elsewhere. With a delay of 60 s, a counter at 70 and an interstitial
    // called at 100, the countdown waits until the clock passes 160.
    if (timeCounterToShowAd > ads->inGameAdsDelayTime &&
        Time::time() > ads->lastTimeInterstitialAdCalled + ads->inGameAdsDelayTime) {
        // Reset as the countdown starts, not when an ad appears, so a countdown that brings no ad
        // still uses up the whole interval.
        timeCounterToShowAd = 0;
        engine::Logger::Info("In-game ad: the countdown starts");
        ShowCounterCanvas();
        if (doPauseTimeScale) countdownHold_.Take();
        StopCoroutine(countdown_);
        countdown_ = StartCoroutine(CountdownCoroutine());
    }
}

void ShowAdsPeriodicallyGamePlay::OnDestroy() {
    // Leaving the level during a frozen countdown gives its hold back with the component.
    countdownHold_.GiveBack();
    TearDown();
}

void ShowAdsPeriodicallyGamePlay::StopForLevelEnd() {
    // Set before the early return, so that Update starts no countdown later even when none is
    // running now.
    levelOver_ = true;
    if (!countdown_ && !countdownHold_.held()) return;
    engine::Logger::Info("In-game ad: the level ended during the countdown; no ad");
    // Stopped first, since a coroutine left running would still ask for the interstitial after its
    // wait.
    StopCoroutine(countdown_);
    HideBlackCounterCanvas();
    HideBlackAdsCanvas();
    countdownHold_.GiveBack();
}

void ShowAdsPeriodicallyGamePlay::ShowCounterCanvas() {
    // doPauseTimeScale picks the template only when the canvas is made; a canvas already made is
    // shown again as it is.
    ShowMade(canvasBlackAdsCounterInstantiateObject,
             doPauseTimeScale ? canvasBlackAds_CounterPrefab_FullScreen : canvasBlackAds_CounterPrefab_ScreenBottom,
             "countdown canvas");
}

engine::Routine ShowAdsPeriodicallyGamePlay::CountdownCoroutine() {
    int counter = kCountdownFrom;
    // Looked up once and kept for later countdowns. Without a text the countdown still runs its
    // full length and asks for the ad; it just shows no number.
    if (!timeCounterTextComponent && canvasBlackAdsCounterInstantiateObject)
        timeCounterTextComponent = canvasBlackAdsCounterInstantiateObject->GetComponentInChildren<engine::Text>(true);
    ShowCount(counter);
    // The waits are in real time because game time may be held at this point, and a wait in game
    // time would then not end. The player sees 2 for 1.2 s and 1 for 1.3 s, so the ad is asked for
    // after about 2.5 s.
    co_await engine::RealSeconds(kFirstWaitSeconds);
    ShowCount(--counter);
    co_await engine::RealSeconds(kSecondWaitSeconds);
    ShowBlackAdsCanvas();
    HideBlackCounterCanvas();
    HideBlackAdsCanvas();
    // Only this hold goes: a game paused or offline meanwhile stays so, and the ad takes a
    // hold of its own as it opens.
    countdownHold_.GiveBack();
    // Fetched anew after the waits, as the facade Update saw may be gone by now.
    if (ShowAdsController* ads = ShowAdsController::Instance()) {
        engine::Logger::Info("In-game ad: asking for the interstitial");
        ads->ShowInterstitialAd(!ads->isAdmobLimited, false);
    }
}

void ShowAdsPeriodicallyGamePlay::ShowCount(int counter) {
    if (!timeCounterTextComponent) return;
    timeCounterTextComponent->text = std::string(doPauseTimeScale ? kFullScreenBefore : kScreenBottomBefore) +
                                     std::to_string(counter) + (doPauseTimeScale ? kFullScreenAfter : kScreenBottomAfter);
}

void ShowAdsPeriodicallyGamePlay::ShowBlackAdsCanvas() { ShowMade(canvasBlackAdsInstantiateObject, canvasBlackAdsPrefab, "black canvas"); }
void ShowAdsPeriodicallyGamePlay::HideBlackAdsCanvas() { Hide(canvasBlackAdsInstantiateObject); }
void ShowAdsPeriodicallyGamePlay::DestroyBlackAdsCanvas() { DestroyMade(canvasBlackAdsInstantiateObject); }
void ShowAdsPeriodicallyGamePlay::HideBlackCounterCanvas() { Hide(canvasBlackAdsCounterInstantiateObject); }
void ShowAdsPeriodicallyGamePlay::DestroyBlackCounterCanvas() { DestroyMade(canvasBlackAdsCounterInstantiateObject); }
// Uses the same hold as the countdown, so ResumeTimeScale during a frozen countdown lets the game
// run on beneath it.
void ShowAdsPeriodicallyGamePlay::PauseTimeScale() { countdownHold_.Take(); }
void ShowAdsPeriodicallyGamePlay::ResumeTimeScale() { countdownHold_.GiveBack(); }

}  // namespace game
