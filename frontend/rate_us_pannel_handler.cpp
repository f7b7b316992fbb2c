/*
 * Takes a star rating, thanks the player, and after a delay closes the panel, opening the store
 * page as well for a high rating. The buttons stay hidden until a star is pressed, so a rating is
 * sent only once there is one.
 */
#include "frontend/rate_us_pannel_handler.h"

#include "core/ui/panel_switch.h"
#include "frontend/store_page.h"

#include <string>

namespace game {

// Invoke finds its target by name, so these strings must match the ones in RateUsButtonClicked.
RateUsPannelHandler::RateUsPannelHandler() {
    RegisterInvokable("AfterRateUsContinued", &RateUsPannelHandler::AfterRateUsContinued);
    RegisterInvokable("AfterRateUsNotContinued", &RateUsPannelHandler::AfterRateUsNotContinued);
}

// Clears the rating left from the last showing.
void RateUsPannelHandler::OnEnable() {
    ShowButtons(false);
    givenStars = 0;
    LightStars(0);
}

void RateUsPannelHandler::ShowButtons(bool shown) const {
    engine::PanelSwitch::Show(rateUsButton, shown, "rateUsButton");
    engine::PanelSwitch::Show(notNowButton, shown, "notNowButton");
}

void RateUsPannelHandler::StarClicked(int starNo) {
    givenStars = starNo;
    LightStars(starNo);
    ShowButtons(true);
}

void RateUsPannelHandler::LightStars(int count) const {
    // With a count of 3, indices 0 to 2 are lit and the rest go dark, so a lower rating can
    // replace a higher one.
    for (size_t i = 0; i < stars.size(); ++i)
        engine::PanelSwitch::Show(stars[i], static_cast<int>(i) < count, "star " + std::to_string(i));
}

void RateUsPannelHandler::RateUsButtonClicked() {
    engine::PanelSwitch::Show(thanksToRateUsWindow, true, "thanksToRateUsWindow");
    // A second tap during the thank-you message replaces the pending answer, so the store
    // page opens once.
    CancelInvoke();
    // 4 stars lead to the store, 3 only to closing.
    Invoke(givenStars >= kStarsForStore ? "AfterRateUsContinued" : "AfterRateUsNotContinued", kThanksSeconds);
}

void RateUsPannelHandler::AfterRateUsContinued() {
    Close();
    StorePage::Open();
}

void RateUsPannelHandler::AfterRateUsNotContinued() { Close(); }

void RateUsPannelHandler::NotNowButtonClicked() {
    // Drops a pending answer, which could otherwise open the store after the player has dismissed
    // the panel.
    CancelInvoke();
    Close();
}

void RateUsPannelHandler::Close() {
    engine::PanelSwitch::Show(thanksToRateUsWindow, false, "thanksToRateUsWindow");
    gameObject()->SetActive(false);
}

}  // namespace game
