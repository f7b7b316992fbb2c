#pragma once

namespace platform {

enum class HapticKind { Light, Medium, Heavy };

// Plays haptic pulses on a device; the window implements it with gamepad rumble.
class HapticsBackend {
public:
    struct Rumble {
        float lowFrequency;   // 0..1, the heavy motor
        float highFrequency;  // 0..1, the light motor
        float seconds;
    };

    virtual ~HapticsBackend() = default;
    virtual void Play(HapticKind kind) = 0;

    // How strong and long each kind feels on a two-motor gamepad.
    static constexpr Rumble RumbleFor(HapticKind kind) {
        switch (kind) {
            case HapticKind::Light: return {0.15f, 0.35f, 0.04f};
            case HapticKind::Medium: return {0.45f, 0.55f, 0.08f};
            case HapticKind::Heavy: return {1.0f, 0.8f, 0.16f};
        }
        return {0, 0, 0};
    }
};

}  // namespace platform
