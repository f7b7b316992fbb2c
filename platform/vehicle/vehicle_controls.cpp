#include "platform/vehicle/vehicle_controls.h"

#include "core/scene/game_object.h"
#include "core/input/action_input.h"
#include "core/input/input.h"
#include "core/system/screen.h"
#include "core/flow/time.h"
#include "platform/vehicle/gear_button.h"
#include "platform/vehicle/hold_button.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_control_settings.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool Held(const engine::Ref<HoldButton>& button) { return button && button->pressing; }

// Zero inside the dead zone, then rising from 0 so there is no jump at its edge; full at `full`.
float Shape(float value, float deadZone, float full) {
    const float magnitude = std::abs(value) - deadZone;
    if (!(magnitude > 0) || !(full > deadZone)) return 0;
    return std::copysign(std::min(1.0f, magnitude / (full - deadZone)), value);
}

}  // namespace

// There before the first frame it reads, so a pad press on that frame has its edge.
void VehicleControls::Awake() { engine::ActionInput::Current(); }

float VehicleControls::ButtonSteer() {
    // Read once a frame, so the frame's game time is how long the buttons were held.
    return buttonRamp_.Next((Held(rightButton) ? 1.0f : 0.0f) - (Held(leftButton) ? 1.0f : 0.0f),
                            engine::Time::deltaTime());
}

float VehicleControls::MouseTilt() {
    const VehicleControlSettings& settings = VehicleControlSettings::Current();
    const bool pressing = engine::Input::GetMouseButton(0) || engine::Input::GetMouseButton(1);
    const int width = engine::Screen::width();
    // The pointer rests where the last click left it; it steers only once the player moves it.
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (!pointerMoved_) {
        if (!pointerStart_) pointerStart_ = pointer;
        pointerMoved_ = (pointer - *pointerStart_).magnitude() > kPointerMoveToSteer;
        if (!pointerMoved_) return 0;
    }
    if (!pressing && width > 0) {
        const float fromMiddle = pointer.x / static_cast<float>(width) * 2 - 1;
        mouseTilt_ = Shape(std::clamp(fromMiddle, -1.0f, 1.0f), settings.mouseTiltDeadZone, settings.mouseTiltFullSteer);
    }
    return mouseTilt_;
}

void VehicleControls::Update() {
    const VehicleControlMode mode = VehicleControlSettings::Current().mode();
    const bool buttonsShown = mode == VehicleControlMode::kButtons;
    for (const engine::Ref<HoldButton>& button : {leftButton, rightButton})
        if (button && button->gameObject()->activeSelf() != buttonsShown) button->gameObject()->SetActive(buttonsShown);
    const bool wheelShown = mode == VehicleControlMode::kSteeringWheel;
    if (steeringWheel && steeringWheel->gameObject()->activeSelf() != wheelShown)
        steeringWheel->gameObject()->SetActive(wheelShown);
}

float VehicleControls::ScreenSteer() {
    const VehicleControlSettings& settings = VehicleControlSettings::Current();
    // The steering buttons are hidden outside button mode, but the keys still hold them: the
    // keyboard steers in every mode, on top of the tilt or the wheel.
    const float buttons = ButtonSteer();
    switch (settings.mode()) {
        case VehicleControlMode::kButtons:
            return buttons;
        case VehicleControlMode::kTilt:
            if (!engine::Input::hasAccelerometer()) return buttons + MouseTilt();
            return buttons + Shape(engine::Input::acceleration().x, settings.tiltDeadZone, settings.tiltFullSteer);
        case VehicleControlMode::kSteeringWheel:
            return buttons + (steeringWheel ? steeringWheel->steer() : 0.0f);
    }
    return 0;
}

VehicleInputs VehicleControls::Read() {
    VehicleInputs inputs;
    if (!isActiveAndEnabled()) return inputs;
    inputs.steer = ScreenSteer();
    inputs.throttle = Held(raceButton) ? 1.0f : 0.0f;
    inputs.brake = Held(brakeButton) ? 1.0f : 0.0f;
    inputs.changeGear = gearButton && gearButton->TakeRequest();
    if (engine::Input::gamepadConnected()) {
        using engine::InputAction;
        const engine::ActionInput& actions = engine::ActionInput::Current();
        auto analogue = [&](InputAction action) {
            return actions.bindings().Of(action).toggle ? 0.0f : actions.PadAmount(action);
        };
        const float deadZone = VehicleControlSettings::Current().stickDeadZone;
        inputs.steer += Shape(analogue(InputAction::SteerRight), deadZone, 1.0f) -
                        Shape(analogue(InputAction::SteerLeft), deadZone, 1.0f);
        inputs.throttle = std::max(inputs.throttle, analogue(InputAction::Accelerate));
        inputs.brake = std::max(inputs.brake, analogue(InputAction::Brake));
        if (actions.PadDown(InputAction::ChangeGear)) inputs.changeGear = !inputs.changeGear;
    }
    inputs.steer = std::clamp(inputs.steer, -1.0f, 1.0f);
    inputs.throttle = std::clamp(inputs.throttle, 0.0f, 1.0f);
    inputs.brake = std::clamp(inputs.brake, 0.0f, 1.0f);
    return inputs;
}

}  // namespace platform
