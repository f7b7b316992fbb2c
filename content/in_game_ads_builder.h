#pragma once

namespace engine {
class Transform;
}

namespace game {

class ShowAdsPeriodicallyGamePlay;

// The in-game ads of a level scene: the periodic component with its countdown canvases (a
// strip at the bottom of the screen, or the whole screen when the game stands still during
// the countdown) and the black canvas, and the heads-up timer on the driving panel.
class InGameAdsBuilder {
public:
    static constexpr const char* kTimerPanel = "NextAdTimer";
    static constexpr const char* kCountdownStrip = "AdCountdownStrip";
    static constexpr const char* kCountdownLabel = "AdCountdownText";
    // On: the game stands still under a full-screen countdown. Off (shipped): it goes on
    // under the strip.
    static constexpr const char* kPauseSetting = "ads.inGamePauseTimeScale";

    static ShowAdsPeriodicallyGamePlay* Build(engine::Transform* drivingPanel);
};

}  // namespace game
