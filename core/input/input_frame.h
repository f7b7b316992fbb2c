#pragma once

#include "core/input/gamepad_state.h"
#include "core/input/touch.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Everything one frame's code could read from InputState, and the real time the frame was
// given: what a replay writes down per frame and feeds back in place of the devices.
struct InputFrame {
    double realDeltaSeconds = 0;
    std::vector<uint8_t> keys;   // ButtonStates::FrameBits, by KeyCode
    std::vector<uint8_t> mouse;  // by mouse button
    std::vector<uint8_t> pad;    // by GamepadButton
    Vector2 pointer;
    Vector2 previousPointer;
    std::vector<Touch> touches;
    std::map<std::string, float> axes;
    Vector3 acceleration{0, 0, -1};
    bool accelerometerFed = false;
    GamepadState gamepad;
};

}  // namespace engine
