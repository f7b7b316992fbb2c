#pragma once

#include "core/graphics/animator.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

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
