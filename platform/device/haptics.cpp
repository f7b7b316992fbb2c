/*
 * Static calls reach the current engine's one haptics system, so the switch, the backend and the
 * recorded pulses belong to that engine.
 */
#include "platform/device/haptics.h"

#include "core/flow/time.h"

namespace platform {

Haptics& Haptics::Instance() { return engine::Engine::Current().GetOrAddSystem<Haptics>(); }

void Haptics::Pulse(HapticKind kind) {
    Haptics& self = Instance();
    if (!self.enabled_) return;
    if (self.backend_) self.backend_->Play(kind);
    // Checked apart from the backend, so a headless engine with a backend set plays the pulse and
    // records it too.
    if (engine::Engine::Current().options().headless)
        self.recorded_.push_back({kind, engine::Time::realtimeAsDouble()});
}

void Haptics::SetEnabled(bool enabled) { Instance().enabled_ = enabled; }
bool Haptics::IsEnabled() { return Instance().enabled_; }
void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) { Instance().backend_ = std::move(backend); }
const std::vector<HapticPulse>& Haptics::Recorded() { return Instance().recorded_; }
void Haptics::ClearRecorded() { Instance().recorded_.clear(); }

}  // namespace platform
