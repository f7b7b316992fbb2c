#pragma once

#include "core/graphics/animator.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"

namespace game {

// Holds a figure's hands on fixed handles (a steering wheel, a rail).
class AnimatorIK : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightHand;

    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
