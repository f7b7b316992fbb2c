#pragma once

#include "platform/device/haptics_backend.h"

namespace game {

// Haptic pulses in the window: rumble on every connected game controller.
class GamepadRumble : public platform::HapticsBackend {
public:
    void Play(platform::HapticKind kind) override;
};

}  // namespace game
