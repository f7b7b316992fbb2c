#pragma once

#include "core/animator.h"
#include "core/behaviour.h"
#include "core/ref.h"

namespace game {

// A standing figure that always plays the same animation.
class SinglePlayer : public engine::Behaviour {
public:
    static constexpr int kStandingAnimation = 6;

    engine::Ref<engine::Animator> animator;
    int ClipNum = 0;

    void OnEnable() override;
};

}  // namespace game
