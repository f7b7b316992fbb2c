#pragma once

#include "core/scene/game_object.h"
#include "core/scene/object_template.h"
#include "core/scene/ref.h"
#include "core/scene/singleton.h"
#include "core/ui/text.h"
#include "core/flow/time_hold.h"

#include <memory>
#include <string>

namespace game {

// The in-game ads of a level: every inGameAdsDelayTime seconds of play a two-step countdown
// warns the player, then the facade is asked for an interstitial. With doPauseTimeScale the
// game stands still under a full-screen countdown; otherwise a strip at the bottom of the
// screen counts down while the game goes on.
class ShowAdsPeriodicallyGamePlay : public engine::Singleton<ShowAdsPeriodicallyGamePlay> {
public:
    float timeCounterToShowAd = 0;  // play time since the last in-game ad
    bool doPauseTimeScale = false;
    std::shared_ptr<const engine::ObjectTemplate> canvasBlackAdsPrefab;
    engine::Ref<engine::GameObject> canvasBlackAdsInstantiateObject;
    engine::Ref<engine::Text> timeCounterTextComponent;
    std::shared_ptr<const engine::ObjectTemplate> canvasBlackAds_CounterPrefab_ScreenBottom;
    std::shared_ptr<const engine::ObjectTemplate> canvasBlackAds_CounterPrefab_FullScreen;
    engine::Ref<engine::GameObject> canvasBlackAdsCounterInstantiateObject;

    // The countdown's words round its red number.
    static constexpr const char* kFullScreenBefore = "Ad. Will Show in <color=\"red\">";
    static constexpr const char* kFullScreenAfter = "</color> Sec...";
    static constexpr const char* kScreenBottomBefore = "Ad.Loading. \nAd. Will Show in <color=\"red\">";
    static constexpr const char* kScreenBottomAfter = "</color> Seconds";
    static constexpr int kCountdownFrom = 2;
    static constexpr float kFirstWaitSeconds = 1.2f;   // real time
    static constexpr float kSecondWaitSeconds = 1.3f;  // real time

    void Update() override;
    void OnDestroy() override;

    void ShowBlackAdsCanvas();
    void HideBlackAdsCanvas();
    void DestroyBlackAdsCanvas();
    void HideBlackCounterCanvas();
    void DestroyBlackCounterCanvas();
    // Take and give back the countdown's hold on game time.
    void PauseTimeScale();
    void ResumeTimeScale();
    // The level is won or lost: a countdown under way ends without an ad, and no new one
    // starts over the result screen.
    void StopForLevelEnd();

    // Whether the facade would show an interstitial now: its switch and gaps, and a network
    // holding one (asking the mediation network starts a load when it has none).
    static bool CanShowInterstitialNow();
    bool CountingDown() const { return static_cast<bool>(countdown_); }

private:
    void ShowCounterCanvas();
    engine::Routine CountdownCoroutine();
    void ShowCount(int counter);

    engine::Coroutine countdown_;
    engine::TimeHold countdownHold_{"in-game ad countdown"};
    bool levelOver_ = false;
};

}  // namespace game
