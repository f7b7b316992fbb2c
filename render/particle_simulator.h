#pragma once

#include "core/math/color.h"
#include "core/graphics/particle_effect.h"
#include "core/math/vector3.h"

#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace render {

struct Particle {
    engine::Vector3 position;
    engine::Vector3 velocity;
    engine::Color color;
    float size = 0.1f;
    float age = 0;
    float life = 1;
    float gravity = -9.8f;  // units per second squared, along y
    float drag = 0;         // share of the speed lost per second
};

// Moves the particles of every ParticleEffect: playing effects emit at their rate around
// their object, and particles live on after the effect stops until their life runs out.
// Confetti bursts up in bright colours and flutters down; rain falls in a 10 x 10 area
// from 8 units above; splash throws water drops up and out; spray shoots along the
// object's forward axis.
class ParticleSimulator {
public:
    // The jitter is only seen in the window, so it draws from a generator of its own, seeded
    // from the running engine's seed: the game's own draws stay the same with or without a window.
    ParticleSimulator();

    // Emits from, and then simulates, the effects of the active scene for `deltaTime`.
    void Step(float deltaTime);
    template <class F>
    void ForEachParticle(F&& visit) const {
        for (const auto& [id, state] : effects_)
            for (const Particle& p : state.particles) visit(p);
    }
    size_t particleCount() const;

    static constexpr size_t kMaxPerEffect = 2000;

private:
    struct EffectState {
        std::vector<Particle> particles;
        float pending = 0;  // fractional particles owed
        bool seen = false;
    };
    Particle Spawn(const engine::ParticleEffect& effect);

    std::map<uint64_t, EffectState> effects_;
    std::minstd_rand random_;
};

}  // namespace render
