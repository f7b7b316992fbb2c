/*
 * Forwards each static call to the running engine's InputState, which is looked up anew every
 * time, so nothing is stored here. The getters for pointer, touches and gamepad levels give what
 * InputState last put in its frame snapshot, not the newest device event. GetTouch is the one call
 * that checks its argument here.
 */
#include "core/input/input.h"

#include "core/input/input_state.h"
#include "core/system/logger.h"

#include <string>

namespace engine {

namespace {
InputState& State() { return InputState::Current(); }
}

bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }
bool Input::GetMouseButton(int button) { return State().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }
Vector2 Input::mousePosition() { return State().pointer(); }
int Input::touchCount() { return static_cast<int>(State().touches().size()); }

// Valid indices run from 0 to touchCount() - 1, so with two touches 2 is refused. The touch is
// returned by value and stays usable after InputState refills its list on the next frame.
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches();
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
        Logger::Error("Input::GetTouch(" + std::to_string(index) + ") is out of range; there are " +
                      std::to_string(touches.size()) + " touches");
        return {};
    }
    return touches[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) { return State().GetAxis(name); }
Vector3 Input::acceleration() { return State().acceleration(); }
bool Input::hasAccelerometer() { return State().hasAccelerometer(); }
bool Input::gamepadConnected() { return State().gamepad().connected; }
// The enum value is the array index, Left 0 and Right 1, as for the triggers below.
Vector2 Input::GetGamepadStick(GamepadStick stick) { return State().gamepad().sticks[static_cast<int>(stick)]; }
float Input::GetGamepadTrigger(GamepadTrigger trigger) { return State().gamepad().triggers[static_cast<int>(trigger)]; }
bool Input::GetGamepadButton(GamepadButton button) { return State().GetGamepadButton(button); }
bool Input::GetGamepadButtonDown(GamepadButton button) { return State().GetGamepadButtonDown(button); }
bool Input::GetGamepadButtonUp(GamepadButton button) { return State().GetGamepadButtonUp(button); }

}  // namespace engine
