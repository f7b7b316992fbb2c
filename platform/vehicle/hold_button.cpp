#include "platform/vehicle/hold_button.h"

namespace platform {

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    pressing = false;
}

void HoldButton::OnPointerDown(engine::Vector2 /*screenPoint*/) { pressing = true; }

void HoldButton::OnPointerUp(engine::Vector2 /*screenPoint*/) { pressing = false; }

}  // namespace platform
