#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"

#include <vector>

namespace game {

// The five-star rating panel. High ratings lead to the store page after a thank-you
// message; low ratings and the dismiss button just close the panel.
class RateUsPannelHandler : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> stars;  // lit stars, first star first
    engine::Ref<engine::GameObject> rateUsButton;
    engine::Ref<engine::GameObject> notNowButton;
    engine::Ref<engine::GameObject> thanksToRateUsWindow;
    int givenStars = 0;

    static constexpr float kThanksSeconds = 2;
    static constexpr int kStarsForStore = 4;  // this many or more go to the store page

    RateUsPannelHandler();

    void OnEnable() override;

    void StarClicked(int starNo);
    void RateUsButtonClicked();
    void AfterRateUsContinued();
    void AfterRateUsNotContinued();
    void NotNowButtonClicked();

private:
    void ShowButtons(bool shown) const;
    void LightStars(int count) const;  // the first `count` stars
    void Close();
};

}  // namespace game
