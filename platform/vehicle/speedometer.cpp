#include "platform/vehicle/speedometer.h"

#include <cmath>

namespace platform {

void Speedometer::Show() {
    const int kmh = vehicle ? static_cast<int>(std::lround(std::fabs(vehicle->speedKmh()))) : 0;
    const VehicleGear gear = vehicle ? vehicle->gear() : VehicleGear::kForward;
    // Written only on a change, so a steady read-out builds no string each frame.
    if (speedText && kmh != shownKmh_) speedText->text = SpeedText(kmh);
    if (gearText && static_cast<int>(gear) != shownGear_) {
        gearText->text = GearText(gear);
        gearText->color = gear == VehicleGear::kReverse ? kReverseColour : engine::Color::white();
    }
    shownKmh_ = kmh;
    shownGear_ = static_cast<int>(gear);
}

}  // namespace platform
