/*
 * Rotates promotion pictures while the panel is enabled, each step scheduling the next by name.
 * Enabling chooses the list, copies its data and shows the icons only if the remote switch is on;
 * disabling cancels the pending step and hides them.
 */
#include "promo/custom_native_ad_auto_loader.h"

#include "promo/custom_cross_promotional_reference_container.h"
#include "promo/promo_download.h"

#include <string>

namespace game {

CustomNativeAdAutoLoader::CustomNativeAdAutoLoader() {
    RegisterRotation([this](int game) { RotationStep(game); });
}

void CustomNativeAdAutoLoader::OnEnable() {
    ChooseList();
    RecheckForData();
    if (RemoteSwitchOn()) showIcons();
}

void CustomNativeAdAutoLoader::OnDisable() {
    // Drops the scheduled step, so the rotation does not carry on behind hidden icons.
    CancelInvoke();
    HideIcons();
}

void CustomNativeAdAutoLoader::showIcons() {
    if (PromoDownload::Offline()) return;
    SetShown(IconObject, true);
    SetShown(crossButton, true);
    SetShown(label, true);
    ChangeGame1();
}

void CustomNativeAdAutoLoader::HideIcons() {
    SetShown(IconObject, false);
    SetShown(crossButton, false);
    SetShown(label, false);
}

void CustomNativeAdAutoLoader::RotationStep(int game) {
    const std::string next = NextStep(game);
    // Games count from 1 and slots from 0: game 3 looks at slot 2.
    if (SlotHasPicture(static_cast<size_t>(game - 1))) {
        GenaricURL = GameLink(game);
        EnableDisableImages(game - 1);
        Invoke(next, kShowSeconds);
        return;
    }
    // Until pictures arrive the panel cycles quickly and copies the reader twice a cycle.
    if (game == 4) RecheckForData();
    Invoke(next, kSkipSeconds);
    if (game == 5) RecheckForData();
}

void CustomNativeAdAutoLoader::CustomNativeIconClicked() {
    if (auto* container = CustomCrossPromotionalReferenceContainer::Instance())
        container->ShowCustomNativePanel(customPrmotionalListNo);
}

}  // namespace game
