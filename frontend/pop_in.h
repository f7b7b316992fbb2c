#pragma once

#include "core/scene/behaviour.h"
#include "core/math/vector2.h"

namespace game {

// Each time its element shows, it grows from nothing to its size after `delay`, a little
// past it and back, as a reward badge pops onto a screen. Runs on unscaled time, as a
// result screen may come up with the game stopped.
class PopIn : public engine::Behaviour {
public:
    float delay = 0;
    float seconds = 0.35f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The share of its size shown `t` seconds into the growth: 0 at the start, past 1 for a
    // moment, then 1.
    static float Grown(float t, float seconds);

private:
    engine::Vector2 size_;
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace game
