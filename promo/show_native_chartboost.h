#pragma once

#include "core/scene/behaviour.h"
#include "promo/custom_prmotional_list_no.h"

namespace game {

// Sits in the large promotion panel: each time it is shown it asks its list's image
// promotion to show its picture.
class ShowNativeChartboost : public engine::Behaviour {
public:
    CustomPrmotionalListNo customPrmotionalListNo = CustomPrmotionalListNo::ListNo1;
    int listNoToGo = 0;

    void OnEnable() override;
};

}  // namespace game
