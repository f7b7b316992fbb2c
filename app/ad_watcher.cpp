/*
 * Looks at the screen once after a frame and acts on what it finds: it accepts the consent form,
 * notes a new ad and closes it once that is possible. The watcher constructed last is the
 * installed one, and the static calls reach it through installed_. The game clock is read when an
 * overlay is first seen and again before closing, and a difference becomes the fault.
 */
#include "app/ad_watcher.h"

#include "ads/show_ads_periodically_game_play.h"
#include "core/scene/game_object.h"
#include "core/flow/time.h"
#include "core/ui/ui_queries.h"
#include "platform/ads/ad_format.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/consent_form.h"

namespace game {

AdWatcher::AdWatcher(Transcript transcript) : transcript_(std::move(transcript)) { installed_ = this; }

AdWatcher::~AdWatcher() {
    // A newer watcher may have taken the place already; destroying the older one must not remove
    // it.
    if (installed_ == this) installed_ = nullptr;
}

void AdWatcher::AfterFrame() {
    if (installed_) installed_->Look();
}

std::string AdWatcher::Fault() { return installed_ ? installed_->fault_ : std::string(); }

void AdWatcher::Look() {
    const ShowAdsPeriodicallyGamePlay* periodic = ShowAdsPeriodicallyGamePlay::Instance();
    const bool countingDown = periodic && periodic->CountingDown();
    // Noted only on the change from not counting to counting, so a countdown of many frames gives
    // one line.
    if (countingDown && !countdownSeen_) transcript_("in-game ad countdown");
    countdownSeen_ = countingDown;
    if (engine::UiQueries::CanPress(platform::ConsentForm::kAcceptButton)) {
        transcript_("advertising consent form shown");
        engine::UiQueries::PressButton(platform::ConsentForm::kAcceptButton);
        // The form is dealt with alone; an ad on screen waits for a later frame.
        return;
    }
    engine::GameObject* object = engine::GameObject::Find(platform::AdOverlay::kObjectName);
    platform::AdOverlay* overlay = object ? object->GetComponent<platform::AdOverlay>() : nullptr;
    if (!overlay) return;
    // A different overlay counts as a new ad and restarts the clock reading; the same one, seen
    // frame after frame, does not.
    if (seen_.get() != overlay) {
        seen_ = overlay;
        clockAtShow_ = engine::Time::timeAsDouble();
        transcript_(std::string("ad shown: ") + platform::AdFormatName(overlay->format()));
    }
    const bool watchToTheEnd = platform::IsRewardedFormat(overlay->format());
    // A rewarded ad is left open until its reward is earned, even if its close button can be
    // pressed sooner.
    if (watchToTheEnd && !overlay->rewardEarned()) return;
    if (!engine::UiQueries::CanPress(platform::AdOverlay::kCloseButton)) return;
    const double passed = engine::Time::timeAsDouble() - clockAtShow_;
    // The first fault is kept and later ones are not recorded. A clock at 41.50 when the ad came
    // up and 41.75 now is a fault of 0.25 s.
    if (passed > 0 && fault_.empty()) {
        fault_ = std::to_string(passed) + " s of game time passed under a full-screen ad (" +
                 platform::AdFormatName(overlay->format()) + ")";
        transcript_("fault: " + fault_);
    }
    // Counted only when the press succeeds; otherwise the next look tries again.
    if (engine::UiQueries::PressButton(platform::AdOverlay::kCloseButton)) {
        ++adsClosed_;
        transcript_(std::string("ad closed: ") + platform::AdFormatName(overlay->format()) +
                    (watchToTheEnd ? " (watched to the end)" : ""));
    }
}

}  // namespace game
