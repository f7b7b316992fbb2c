/*
 * Sets the panel's visibility from the remote switch each time this component is enabled; without
 * an ads controller the panel is hidden.
 */
#include "promo/should_game_play_native_be_shown.h"

#include "ads/show_ads_controller.h"

namespace game {

void ShouldGamePlayNativeBeShown::OnEnable() {
    const ShowAdsController* ads = ShowAdsController::Instance();
    if (customGamePlayNativePanel) customGamePlayNativePanel->SetActive(ads && ads->showCustomNativeAdsFlag);
}

void ShouldGamePlayNativeBeShown::HideIcons() {
    if (customGamePlayNativePanel) customGamePlayNativePanel->SetActive(false);
}

}  // namespace game
