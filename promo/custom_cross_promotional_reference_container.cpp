/*
 * Opens the large panel for a given list, together with its image promotion. The panel is
 * required, while the image promotion is optional and skipped when none is found.
 */
#include "promo/custom_cross_promotional_reference_container.h"

#include "core/system/logger.h"
#include "promo/custom_native_advance_ad_auto_loader.h"
#include "promo/show_native_chartboost.h"

namespace game {

void CustomCrossPromotionalReferenceContainer::ShowCustomNativePanel(CustomPrmotionalListNo customPrmotionalListNo) {
    CustomNativeAdvanceAdAutoLoader* panel = customNativeAdvanceAdAutoLoader.get();
    if (!panel) {
        engine::Logger::Warning("The promotion container has no large panel to open");
        return;
    }
    // The list numbers go in before the objects are shown: their enable handlers read them.
    panel->customPrmotionalListNo = customPrmotionalListNo;
    // The search runs only while the reference is empty, and its result is kept for later calls.
    // If it finds nothing, the panel still opens alone.
    if (!showNativeChartboostScript)
        showNativeChartboostScript = panel->gameObject()->GetComponentInChildren<ShowNativeChartboost>(true);
    if (ShowNativeChartboost* trigger = showNativeChartboostScript.get()) {
        trigger->customPrmotionalListNo = customPrmotionalListNo;
        trigger->gameObject()->SetActive(true);
    }
    panel->gameObject()->SetActive(true);
}

}  // namespace game
