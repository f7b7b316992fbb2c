#pragma once

#include "core/animator.h"
#include "core/behaviour.h"
#include "core/ref.h"
#include "core/transform.h"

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
