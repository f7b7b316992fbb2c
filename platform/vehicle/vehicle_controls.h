#pragma once

#include "core/scene/behaviour.h"
#include "core/input/gamepad_state.h"
#include "core/scene/ref.h"
#include "core/math/vector2.h"
#include "platform/vehicle/steer_ramp.h"
#include "platform/vehicle/vehicle_inputs.h"

#include <optional>

namespace platform {

class GearButton;
class HoldButton;
class SteeringWheel;

// Turns the on-screen controls, the tilt and the gamepad into VehicleInputs, by the mode in
// VehicleControlSettings: buttons steer in mode 0, tilt in mode 1, the wheel in mode 2. Race
// and brake are buttons in every mode, and a connected pad drives on top of any of them.
// The pad's controls are the ones the player bound (ActionInput); a toggled hold action
// comes through its button, which the keys and pad turn on and off (DriveKeyButtons).
// Only button mode shows the left and right buttons, only wheel mode the wheel; the keys
// hold the hidden buttons, so they steer in every mode. A desktop has no tilt sensor, so
// there tilt is the mouse's horizontal place on the screen, once the mouse has moved; while
// a mouse button is down (pressing a pedal) the steer stays where it was, so reaching for GO
// does not swing the bus. The steering buttons ease in and out (SteerRamp): a tap corrects a
// little, a hold turns fully.
// The scene sets the references; a missing control just gives nothing.
class VehicleControls : public engine::Behaviour {
public:
    engine::Ref<HoldButton> raceButton;
    engine::Ref<HoldButton> brakeButton;
    engine::Ref<HoldButton> leftButton;
    engine::Ref<HoldButton> rightButton;
    engine::Ref<GearButton> gearButton;
    engine::Ref<SteeringWheel> steeringWheel;

    void Awake() override;
    // Once per frame: takes the gear button's pending request. Empty inputs while disabled.
    VehicleInputs Read();
    // Shows or hides the steering buttons for the mode.
    void Update() override;

private:
    float ScreenSteer();
    float MouseTilt();

    float ButtonSteer();

    static constexpr float kPointerMoveToSteer = 4;  // pixels

    float mouseTilt_ = 0;  // kept while a mouse button is down
    std::optional<engine::Vector2> pointerStart_;  // where the pointer was when tilt was first read
    bool pointerMoved_ = false;
    SteerRamp buttonRamp_;
};

}  // namespace platform
