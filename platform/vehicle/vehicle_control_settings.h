#pragma once

#include "core/scene/engine.h"

namespace platform {

// How the player steers; the numbers are what the settings panel stores.
enum class VehicleControlMode { kButtons = 0, kTilt = 1, kSteeringWheel = 2 };

// The control choices every vehicle of the running engine shares (the settings panel sets
// them). Race and brake are on-screen buttons in every mode; the gamepad always drives too.
class VehicleControlSettings : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kService;
    static VehicleControlSettings& Current();  // of the running engine, created on first use

    VehicleControlMode mode() const { return mode_; }
    void SetMode(VehicleControlMode mode) { mode_ = mode; }
    // The stored number; one out of range is logged and leaves the mode as it was.
    bool SetMode(int mode);

    float tiltFullSteer = 0.5f;   // sideways tilt (in g, about 30°) that turns to full lock
    float tiltDeadZone = 0.05f;   // tilt ignored around level, so a resting hand drives straight
    float stickDeadZone = 0.15f;  // worn sticks rarely rest at exactly zero
    // Without a tilt sensor, tilt is the mouse's distance from the screen's middle, as a
    // fraction of half the width: none near the middle, full lock near the edges.
    float mouseTiltDeadZone = 0.08f;
    float mouseTiltFullSteer = 0.8f;

private:
    VehicleControlMode mode_ = VehicleControlMode::kButtons;
};

}  // namespace platform
