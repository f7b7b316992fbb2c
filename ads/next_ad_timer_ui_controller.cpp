/*
 * Drives the in-game ad countdown display from two singletons: the ads controller gives the
 * switches and the interval, the periodic component gives the running counter. Update refreshes
 * text and bar together when its wait runs out or the counter drops, and hides the panel when a
 * switch is off or a singleton is absent.
 */
#include "ads/next_ad_timer_ui_controller.h"

#include "ads/show_ads_controller.h"
#include "ads/show_ads_periodically_game_play.h"
#include "core/flow/time.h"

#include <algorithm>

namespace game {

int NextAdTimerUIController::RemainingTimeToShowAd() const {
    const ShowAdsController* ads = ShowAdsController::Instance();
    const ShowAdsPeriodicallyGamePlay* periodic = ShowAdsPeriodicallyGamePlay::Instance();
    if (!ads || !periodic) return 0;
    // The cast drops the fraction before 3 is added: interval 90 and counter 30.5 give 59 + 3 =
    // 62.
    return static_cast<int>(ads->inGameAdsDelayTime - periodic->timeCounterToShowAd) + 3;
}

void NextAdTimerUIController::Update() {
    const ShowAdsController* ads = ShowAdsController::Instance();
    const ShowAdsPeriodicallyGamePlay* periodic = ShowAdsPeriodicallyGamePlay::Instance();
    // shownCounter_ is -1 when nothing has been shown, so a counter starting at 0 does not count
    // as a restart.
    const bool counterRestarted = periodic && periodic->timeCounterToShowAd < shownCounter_;
    waitTime = std::max(0.0f, waitTime - engine::Time::deltaTime());
    if (waitTime > 0 && !counterRestarted) return;
    waitTime = 1;
    shownCounter_ = periodic ? periodic->timeCounterToShowAd : -1;
    if (ads && periodic && ads->showInterstitialAdsFlag && ads->doShowInGameAds) {
        if (adTimerPanel && !adTimerPanel->activeSelf()) adTimerPanel->SetActive(true);
        if (secondsValueText)
            secondsValueText->text = std::to_string(std::clamp(RemainingTimeToShowAd(), 0, kMostSecondsShown)) + kSecondsSuffix;
        if (fillerBar && ads->inGameAdsDelayTime > 0)
            fillerBar->SetFillAmount(std::clamp(periodic->timeCounterToShowAd / ads->inGameAdsDelayTime, 0.0f, 1.0f));
    } else if (adTimerPanel && adTimerPanel->activeSelf()) {
        adTimerPanel->SetActive(false);
    }
}

}  // namespace game
