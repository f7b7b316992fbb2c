#pragma once

#include "promo/promotion_panel.h"

namespace game {

// The small promotion panel: one icon at a time, turning every 4 seconds, with a caption and
// a close button. A tap on the icon opens the large panel of the same list.
class CustomNativeAdAutoLoader : public PromotionPanel {
public:
    CustomNativeAdAutoLoader();

    engine::Ref<engine::GameObject> crossButton;
    engine::Ref<engine::GameObject> label;

    static constexpr float kShowSeconds = 4;
    static constexpr float kSkipSeconds = 0.2f;  // a game whose icon is not in yet is passed quickly

    void OnEnable() override;
    void OnDisable() override;

    void showIcons() override;
    void HideIcons() override;
    void ChangeGame1() { RotationStep(1); }
    void ChangeGame2() { RotationStep(2); }
    void ChangeGame3() { RotationStep(3); }
    void ChangeGame4() { RotationStep(4); }
    void ChangeGame5() { RotationStep(5); }
    void CustomNativeIconClicked();

private:
    void RotationStep(int game);
};

}  // namespace game
