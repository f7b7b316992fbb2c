/*
 * Recolours the lamps only when braking starts or stops, after noting each lamp's dark colour at
 * its first sight.
 */
#include "platform/vehicle/brake_lights.h"

#include "core/scene/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform {

void BrakeLights::LateUpdate() {
    auto* controller = gameObject()->GetComponent<VehicleController>();
    if (!controller) return;
    while (dark_.size() < lamps.size()) dark_.push_back(lamps[dark_.size()] ? lamps[dark_.size()]->color : engine::Color::black());
    const bool braking = controller->inputs().brake > 0.05f;
    if (braking == shining_) return;
    shining_ = braking;
    // A null lamp still holds a slot in dark_, so k fits both lists.
    for (size_t k = 0; k < lamps.size(); ++k)
        if (lamps[k]) lamps[k]->color = braking ? lit : dark_[k];
}

}  // namespace platform
