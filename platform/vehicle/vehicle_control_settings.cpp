/*
 * Gives out the running engine's shared control settings and turns a stored mode number into a
 * mode, checking it before the cast.
 */
#include "platform/vehicle/vehicle_control_settings.h"

#include "core/system/logger.h"

#include <string>

namespace platform {

VehicleControlSettings& VehicleControlSettings::Current() {
    return engine::Engine::Current().GetOrAddSystem<VehicleControlSettings>();
}

bool VehicleControlSettings::SetMode(int mode) {
    // 0, 1 and 2 pass; -1 or 3 is refused before mode_ is touched.
    if (mode < 0 || mode > static_cast<int>(VehicleControlMode::kSteeringWheel)) {
        engine::Logger::Error("Vehicle control mode " + std::to_string(mode) +
                              " does not exist (0 buttons, 1 tilt, 2 steering wheel); keeping mode " +
                              std::to_string(static_cast<int>(mode_)));
        return false;
    }
    mode_ = static_cast<VehicleControlMode>(mode);
    return true;
}

}  // namespace platform
