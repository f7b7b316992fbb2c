#pragma once

#include "core/scene/engine.h"
#include "platform/device/haptics_backend.h"

#include <memory>
#include <vector>

namespace platform {

struct HapticPulse {
    HapticKind kind;
    double time;  // realtimeSinceStartup when it was asked for
    bool operator==(const HapticPulse&) const = default;
};

// The running engine's haptic feedback. Pulses go to the backend when one is set; a headless
// engine records them instead so tests and the autopilot can see what the player would feel.
// While disabled (a player setting) nothing is played or recorded.
class Haptics : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kService;
    static void LightImpact() { Pulse(HapticKind::Light); }
    static void MediumImpact() { Pulse(HapticKind::Medium); }
    static void HeavyImpact() { Pulse(HapticKind::Heavy); }
    static void Pulse(HapticKind kind);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static void SetBackend(std::unique_ptr<HapticsBackend> backend);

    static const std::vector<HapticPulse>& Recorded();
    static void ClearRecorded();

private:
    static Haptics& Instance();

    bool enabled_ = true;
    std::unique_ptr<HapticsBackend> backend_;
    std::vector<HapticPulse> recorded_;
};

}  // namespace platform
