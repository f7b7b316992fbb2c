#pragma once

namespace platform {

// What the driver asks of the vehicle this frame, whatever the controls it came from.
struct VehicleInputs {
    float throttle = 0;       // 0..1
    float brake = 0;          // 0..1
    float steer = 0;          // -1 full left .. 1 full right
    bool changeGear = false;  // flip between forward and reverse
};

}  // namespace platform
