#pragma once

#include "core/scene/game_object.h"
#include "core/scene/ref.h"

#include <string_view>

namespace engine {

// Shows or hides a scene object a screen holds by reference. A reference the scene left
// empty is logged under the field's name and skipped, so one missing panel does not stop
// the rest of a button's work.
class PanelSwitch {
public:
    static void Show(const Ref<GameObject>& object, bool shown, std::string_view field);
};

}  // namespace engine
