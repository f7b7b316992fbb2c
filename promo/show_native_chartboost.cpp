/*
 * Works out the list number afresh at each enabling, then has that list's manager in the shared
 * container show its picture.
 */
#include "promo/show_native_chartboost.h"

#include "core/system/logger.h"
#include "promo/chartboost_manager.h"
#include "promo/custom_cross_promotional_reference_container.h"

namespace game {

void ShowNativeChartboost::OnEnable() {
    listNoToGo = ChosenList(customPrmotionalListNo, listNoToGo);
    auto* container = CustomCrossPromotionalReferenceContainer::Instance();
    const size_t list = static_cast<size_t>(listNoToGo);
    // A negative number becomes a huge size_t, so the upper bound rejects it too.
    if (!container || list >= container->chartboostManagersArray.size() || !container->chartboostManagersArray[list]) {
        engine::Logger::Warning("No image promotion for list " + std::to_string(listNoToGo));
        return;
    }
    container->chartboostManagersArray[list]->showchartBoost();
}

}  // namespace game
