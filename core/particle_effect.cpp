/*
 * Derives the playing state from the clock instead of a per-frame update. A one-shot's `playing_`
 * stays set after `duration` runs out, so callers need isPlaying().
 */
#include "core/particle_effect.h"

#include "core/time.h"

namespace engine {

void ParticleEffect::Play() {
    if (isPlaying() || !isActiveAndEnabled()) return;
    playing_ = true;
    startTime_ = Time::timeAsDouble();
    ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

bool ParticleEffect::isPlaying() const {
    return playing_ && (loop || Time::timeAsDouble() - startTime_ < static_cast<double>(duration));
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

}  // namespace engine
