#pragma once

#include "core/scene/listed_behaviour.h"

namespace engine {

enum class ParticleKind { Confetti, Rain, Splash, Spray };

// A particle effect the renderer simulates; here only whether and how much it emits.
// A non-looping effect stops by itself after `duration` seconds of game time.
class ParticleEffect : public ListedBehaviour<ParticleEffect> {
public:
    ParticleKind kind = ParticleKind::Confetti;
    float emissionRate = 10;  // particles per second
    float duration = 5;
    bool loop = true;
    bool playOnAwake = false;  // plays each time it is enabled

    void Play();
    void Stop();
    bool isPlaying() const;
    int playCount() const { return playCount_; }  // Play calls that started it

    void OnEnable() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    double startTime_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
