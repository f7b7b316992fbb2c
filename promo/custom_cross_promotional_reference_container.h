#pragma once

#include "core/scene/ref.h"
#include "core/scene/singleton.h"
#include "promo/custom_prmotional_list_no.h"

#include <vector>

namespace game {

class ChartboostManager;
class CustomNativeAdvanceAdAutoLoader;
class JsonParsing;
class ShowNativeChartboost;

enum class Plateform { Android = 0, IOS = 1, Amazon = 2 };

// The one place the promotion panels find the feed readers and image-promotion managers of
// each list, and the large panel they open.
class CustomCrossPromotionalReferenceContainer : public engine::Singleton<CustomCrossPromotionalReferenceContainer> {
public:
    std::vector<engine::Ref<JsonParsing>> jsonParsersArray;
    std::vector<engine::Ref<ChartboostManager>> chartboostManagersArray;
    engine::Ref<CustomNativeAdvanceAdAutoLoader> customNativeAdvanceAdAutoLoader;
    engine::Ref<ShowNativeChartboost> showNativeChartboostScript;
    Plateform currentPlateform = Plateform::Android;

    // Opens the large panel and the image promotion of list `customPrmotionalListNo`.
    void ShowCustomNativePanel(CustomPrmotionalListNo customPrmotionalListNo);
};

}  // namespace game
