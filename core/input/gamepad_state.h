#pragma once

#include "core/math/vector2.h"

namespace engine {

enum class GamepadButton {
    South, East, West, North,  // A, B, X, Y on most pads
    LeftShoulder, RightShoulder,
    Back, Start,
    LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

enum class GamepadStick { Left, Right };
enum class GamepadTrigger { Left, Right };

// The analogue part of a pad: sticks in -1..1 (y up), triggers in 0..1.
struct GamepadState {
    bool connected = false;
    Vector2 sticks[2];
    float triggers[2] = {0, 0};
};

}  // namespace engine
