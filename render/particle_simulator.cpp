/*
 * Emits and moves the particles of the scene's effects, keeping one list per effect under its
 * instance ID. Step marks the effects it finds, spawns what playing ones owe, then advances every
 * list, including those of stopped or vanished effects. Spawn sets the starting values for each
 * kind, and they are not looked up again, so a particle needs nothing from its effect afterwards.
 */
#include "render/particle_simulator.h"

#include "core/scene/component_registry.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"

#include <algorithm>

namespace render {

using engine::Color;
using engine::ParticleKind;
using engine::Vector3;

namespace {

uint32_t EngineSeed() {
    const engine::Engine* running = engine::Engine::CurrentOrNull();
    // With no engine running the seed is fixed at 1, so the jitter repeats from run to run.
    return running ? running->seed() : 1;
}

}  // namespace

ParticleSimulator::ParticleSimulator() : random_(EngineSeed()) {}

Particle ParticleSimulator::Spawn(const engine::ParticleEffect& effect) {
    std::uniform_real_distribution<float> unit(-1, 1);
    auto r = [&] { return unit(random_); };
    engine::Transform* t = effect.transform();
    Vector3 origin = t->position();
    Particle p;
    switch (effect.kind) {
        case ParticleKind::Confetti: {
            static const Color palette[] = {{1, 0.2f, 0.3f}, {1, 0.85f, 0.1f}, {0.2f, 0.8f, 0.3f}, {0.2f, 0.5f, 1}, {0.9f, 0.3f, 0.9f}};
            p.position = origin + Vector3{r() * 0.5f, 0, r() * 0.5f};
            p.velocity = {r() * 2.5f, 4 + r() * 1.5f, r() * 2.5f};
            // The factor stays just under 2.5 so that even r() = 1 gives 4.98, index 4, the last
            // of the five colours.
            p.color = palette[static_cast<size_t>((r() + 1) * 2.49f)];
            p.size = 0.12f;
            p.life = 3;
            p.gravity = -2;  // paper flutters down
            // Drag balances gravity at about 2 / 1.5 = 1.3 units per second, the speed the fall
            // settles towards.
            p.drag = 1.5f;
            break;
        }
        case ParticleKind::Rain:
            // A shower 24 m across round its object (which the game keeps near the camera).
            p.position = origin + Vector3{r() * 12, 8, r() * 12};
            p.velocity = {0, -12, 0};
            p.color = {0.65f, 0.75f, 0.95f, 1};
            p.size = 0.05f;
            p.life = 8.0f / 12.0f;  // reaches the ground of its object
            p.gravity = 0;
            break;
        case ParticleKind::Splash:
            p.position = origin;
            // Upward speed is 1.5 to 3.5. Gravity and drag keep Particle's defaults, so drops arc
            // back down.
            p.velocity = {r() * 1.5f, 2.5f + r(), r() * 1.5f};
            p.color = {0.75f, 0.88f, 1, 1};
            p.size = 0.08f;
            p.life = 0.6f;
            break;
        case ParticleKind::Spray: {
            Vector3 spread{r() * 0.15f, r() * 0.15f, r() * 0.15f};
            p.position = origin;
            // Normalized after the spread is added, so the jitter changes the direction while the
            // speed stays 5.
            p.velocity = (t->forward() + spread).normalized() * 5;
            p.color = {0.9f, 0.92f, 0.95f, 1};
            p.size = 0.07f;
            p.life = 1;
            p.gravity = -2;
            break;
        }
    }
    return p;
}

void ParticleSimulator::Step(float deltaTime) {
    for (auto& [id, state] : effects_) state.seen = false;
    engine::ComponentRegistry<engine::ParticleEffect>::ForEachInHierarchy([&](engine::ParticleEffect* effect) {
        EffectState& state = effects_[effect->GetInstanceID()];
        state.seen = true;
        if (!effect->isPlaying()) return;
        // Fractions carry over between steps: a rate of 30 over 0.05 s owes 1.5, so one is spawned
        // and 0.5 waits.
        state.pending += std::max(effect->emissionRate, 0.0f) * deltaTime;
        // The debt is paid even when the list is full, so no backlog bursts out once there is
        // room.
        for (; state.pending >= 1; state.pending -= 1)
            if (state.particles.size() < kMaxPerEffect) state.particles.push_back(Spawn(*effect));
    });
    for (auto it = effects_.begin(); it != effects_.end();) {
        auto& particles = it->second.particles;
        for (Particle& p : particles) {
            p.velocity.y += p.gravity * deltaTime;
            // The share lost is capped at 1, so a very long step stops a particle instead of
            // reversing it.
            p.velocity = p.velocity * (1 - std::min(1.0f, p.drag * deltaTime));
            p.position += p.velocity * deltaTime;
            p.age += deltaTime;
        }
        std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
        // An effect that went away keeps its particles until they die out.
        if (!it->second.seen && particles.empty()) it = effects_.erase(it);
        else ++it;
    }
}

size_t ParticleSimulator::particleCount() const {
    size_t count = 0;
    for (const auto& [id, state] : effects_) count += state.particles.size();
    return count;
}

}  // namespace render
