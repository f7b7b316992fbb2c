/*
 * Changes a toggle's state, storing it before listeners hear of it.
 */
#include "core/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

}  // namespace engine
