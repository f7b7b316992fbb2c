#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/scene/ref.h"
#include "core/ui/text.h"

namespace game {

// The heads-up timer of the in-game ads: seconds left ("N SEC") and a bar filling towards
// the next ad, refreshed once a second of game time, and at once when the counter starts
// again (the game stands still under a frozen countdown and its ad: no second would pass).
class NextAdTimerUIController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> adTimerPanel;
    engine::Ref<engine::Image> fillerBar;
    engine::Ref<engine::Text> secondsValueText;
    float waitTime = 0;  // until the next refresh

    static constexpr int kMostSecondsShown = 500;
    static inline const std::string kSecondsSuffix = " SEC";

    // The countdown's 2.5 s rounded up to 3 come on top of the interval.
    int RemainingTimeToShowAd() const;
    void Update() override;

private:
    float shownCounter_ = -1;  // the periodic counter the display last showed
};

}  // namespace game
