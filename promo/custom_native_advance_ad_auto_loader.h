#pragma once

#include "core/ui/text.h"
#include "promo/promotion_panel.h"

#include <vector>

namespace game {

// The large promotion panel: every game of the list with its icon, name and description.
// It polls the reader once a second until the first four icons are in.
class CustomNativeAdvanceAdAutoLoader : public PromotionPanel {
public:
    std::vector<engine::Ref<engine::Text>> GameNamesArray;
    std::vector<engine::Ref<engine::Text>> GameDescriptionArray;

    void OnEnable() override;
    void OnDisable() override;

    // Shows the panel's content and every slot that has a picture.
    void showIcons() override;
    void HideIcons() override;
    // Also copies names and descriptions.
    void RecheckForData() override;
};

}  // namespace game
