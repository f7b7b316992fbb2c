/*
 * Stores the flag before raising the event, so listeners read the new value.
 */
#include "platform/vehicle/move_animation_switch.h"

namespace platform {

void MoveAnimationSwitch::SetMoving(bool moving) {
    if (moving_ == moving) return;
    moving_ = moving;
    movingChanged.Invoke(moving);
}

}  // namespace platform
