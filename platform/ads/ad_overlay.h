#pragma once

#include "core/scene/behaviour.h"
#include "core/math/color.h"
#include "platform/ads/ad_creative.h"

#include <functional>
#include <memory>

namespace engine {
class GameObject;
class Text;
class Texture;
}  // namespace engine

namespace platform {

// A full-screen ad as the player sees it: the creative's picture and title above every
// canvas, a countdown, and a close button. Plain ads may be closed once the countdown has
// run out (app-open ads at once); rewarded ads may be closed at any time but pay only when
// their countdown has run out. The countdown runs on real time: the game clock may stand
// still while an ad is on screen.
class AdOverlay : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "AdOverlay";
    static constexpr const char* kCloseButton = "AdCloseButton";
    static constexpr const char* kCreativeButton = "AdCreativeButton";
    static constexpr const char* kTitleLabel = "AdTitle";
    static constexpr const char* kCountdownLabel = "AdCountdown";
    static constexpr const char* kRewardEarnedText = "Reward earned";

    static constexpr engine::Color kBackdropColour{0.02f, 0.02f, 0.03f, 1};
    static constexpr engine::Color kCloseColour{0.25f, 0.27f, 0.32f, 1};

    static constexpr float kInterstitialClosableAfter = 5;
    static constexpr float kRewardedSeconds = 10;

    struct Callbacks {
        std::function<void()> onClicked;
        std::function<void()> onRewardEarned;  // rewarded kinds, once, when the countdown ends
        std::function<void()> onClosed;
    };

    // Opens the overlay for `creative` (whose format decides the countdown).
    static AdOverlay* Open(const AdCreative& creative, std::shared_ptr<engine::Texture> picture, Callbacks callbacks);

    void Update() override;
    void Close();
    void ClickCreative();

    float secondsLeft() const { return secondsLeft_; }
    bool closable() const;
    bool rewardEarned() const { return rewardEarned_; }
    AdFormat format() const { return creative_.format; }

private:
    void ShowCountdown();

    AdCreative creative_;
    Callbacks callbacks_;
    float secondsLeft_ = 0;
    bool rewardEarned_ = false;
    bool closed_ = false;
    engine::Text* countdown_ = nullptr;
    engine::GameObject* closeButton_ = nullptr;
};

}  // namespace platform
