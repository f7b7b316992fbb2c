#include "core/graphics/particle_effect.h"

#include "core/flow/time.h"

namespace engine {

void ParticleEffect::Play() {
    if (isPlaying() || !isActiveAndEnabled()) return;
    playing_ = true;
    startTime_ = Time::timeAsDouble();
    ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

bool ParticleEffect::isPlaying() const {
    // With the engine's tolerance, so 30 frames of 1/60 s make half a second.
    return playing_ && (loop || Time::timeAsDouble() - startTime_ + 1e-6 < static_cast<double>(duration));
}

void ParticleEffect::OnEnable() {
    ListedBehaviour::OnEnable();
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    ListedBehaviour::OnDisable();
    Stop();
}

}  // namespace engine
