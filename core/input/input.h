#pragma once

#include "core/input/gamepad_state.h"
#include "core/input/key_code.h"
#include "core/input/touch.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"

#include <string_view>

namespace engine {

// Game code's read access to the running engine's InputState, as the component engines spell it.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();  // pixels, origin bottom-left
    static int touchCount();
    static Touch GetTouch(int index);  // logs and returns a default touch when out of range
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }  // axes are not smoothed
    static Vector3 acceleration();
    static bool hasAccelerometer();  // false on a desktop: acceleration() then reads lying flat
    static bool gamepadConnected();
    static Vector2 GetGamepadStick(GamepadStick stick);
    static float GetGamepadTrigger(GamepadTrigger trigger);
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
};

}  // namespace engine
