/*
 * Turns pointer events into one held or latched flag.
 */
#include "platform/vehicle/hold_button.h"

namespace platform {

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    pressing = false;
}

// Without toggles a press gives true; with it, the flag flips.
void HoldButton::OnPointerDown(engine::Vector2 /*screenPoint*/) { pressing = !toggles || !pressing; }

void HoldButton::OnPointerUp(engine::Vector2 /*screenPoint*/) {
    if (!toggles) pressing = false;
}

}  // namespace platform
