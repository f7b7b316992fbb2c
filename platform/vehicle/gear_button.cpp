/*
 * Hands out a pending request once, clearing it as it is read.
 */
#include "platform/vehicle/gear_button.h"

namespace platform {

bool GearButton::TakeRequest() {
    const bool requested = pending_;
    pending_ = false;
    return requested;
}

}  // namespace platform
