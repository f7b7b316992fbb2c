/*
 * Shows one full-screen ad and reports clicks, the earned reward and closing through callbacks.
 * Open builds the canvas and wires its buttons to the overlay; from then on Update runs the
 * countdown and ShowCountdown brings the label and close button in line with it. The closed flag
 * ends all of this: once it is set, the countdown, clicks and further closing have no effect.
 */
#include "platform/ads/ad_overlay.h"

#include "core/system/application.h"
#include "core/ui/button.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/scene/object.h"
#include "core/ui/text.h"
#include "core/graphics/texture.h"
#include "core/flow/time.h"
#include "platform/ads/ad_ui.h"

#include <cmath>
#include <string>

namespace platform {

namespace {

// A result of 0 makes the ad closable from the first moment, which is how app-open ads skip the
// wait.
float CountdownSeconds(AdFormat format) {
    if (IsRewardedFormat(format)) return AdOverlay::kRewardedSeconds;
    if (format == AdFormat::AppOpen) return 0;
    return AdOverlay::kInterstitialClosableAfter;
}

}  // namespace

AdOverlay* AdOverlay::Open(const AdCreative& creative, std::shared_ptr<engine::Texture> picture,
                           Callbacks callbacks) {
    engine::GameObject* root = AdUi::RootCanvas(kObjectName, AdUi::kOverlaySortingOrder);
    engine::Transform* canvas = root->transform();
    AdUi::Backdrop(canvas, "AdBackdrop", kBackdropColour);

    engine::Button* creativeButton =
        AdUi::Button(canvas, kCreativeButton, "", {0.5f, 0.5f}, {0, 10}, {960, 540}, engine::Color::white());
    creativeButton->pointerOnly = true;  // Return must not open the advertiser's page
    // AdUi::Button has already put an image on the button; the ad's picture goes on that one.
    auto* image = creativeButton->gameObject()->GetComponent<engine::Image>();
    image->texture = std::move(picture);
    image->preserveAspect = true;
    AdUi::Label(canvas, kTitleLabel, creative.title, {0.5f, 0}, {0, 40}, {1000, 60}, 34);
    AdUi::Label(canvas, "AdTag", "Ad", {0, 1}, {20, -16}, {60, 36}, 22);

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->creative_ = creative;
    overlay->callbacks_ = std::move(callbacks);
    overlay->secondsLeft_ = CountdownSeconds(creative.format);
    // Top right, above the picture: the countdown, and right of it the close button.
    overlay->countdown_ = AdUi::Label(canvas, kCountdownLabel, "", {1, 1}, {-180, -15}, {260, 40}, 26);
    overlay->countdown_->alignment = engine::TextAnchor::MiddleRight;
    engine::Button* close = AdUi::Button(canvas, kCloseButton, "Close", {1, 1}, {-20, -10}, {140, 50}, kCloseColour);
    close->onClick.AddListener(overlay, &AdOverlay::Close);
    close->isCancel = true;  // Escape closes it, once it is shown (the ad may be closed)
    creativeButton->onClick.AddListener(overlay, &AdOverlay::ClickCreative);
    overlay->closeButton_ = close->gameObject();
    // Has to come after the countdown label and close button are stored, since it uses both. It
    // also hides the close button of an interstitial before the first Update.
    overlay->ShowCountdown();
    return overlay;
}

bool AdOverlay::closable() const { return IsRewardedFormat(creative_.format) || secondsLeft_ <= 0; }

void AdOverlay::Update() {
    // Returning at zero keeps the reward step below from running again in later frames.
    if (closed_ || secondsLeft_ <= 0) return;
    // Clamped at zero: with 0.3 seconds left and a frame of 0.5, the countdown ends in this frame
    // and the reward is paid in it.
    secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::Time::unscaledDeltaTime());
    if (secondsLeft_ <= 0 && IsRewardedFormat(creative_.format) && !rewardEarned_) {
        rewardEarned_ = true;
        if (callbacks_.onRewardEarned) callbacks_.onRewardEarned();
    }
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    // Rounded up, so 4.2 seconds show as 5 and the label still says 1 until the time has really
    // run out.
    const int whole = static_cast<int>(std::ceil(secondsLeft_));
    if (IsRewardedFormat(creative_.format)) {
        countdown_->text = rewardEarned_ ? kRewardEarnedText : "Reward in " + std::to_string(whole);
    } else {
        countdown_->text = secondsLeft_ > 0 ? "Close in " + std::to_string(whole) : "";
    }
    closeButton_->SetActive(closable());
}

void AdOverlay::Close() {
    if (closed_ || !closable()) return;
    // Set before the callback, so a Close called again from inside onClosed returns at once. A
    // rewarded ad closed early also stops counting here and earns nothing.
    closed_ = true;
    engine::Object::Destroy(gameObject());
    if (callbacks_.onClosed) callbacks_.onClosed();
}

// A click is reported before the link is opened, and it leaves the ad on screen with its countdown
// unchanged.
void AdOverlay::ClickCreative() {
    if (closed_) return;
    if (callbacks_.onClicked) callbacks_.onClicked();
    engine::Application::OpenURL(creative_.link);
}

}  // namespace platform
