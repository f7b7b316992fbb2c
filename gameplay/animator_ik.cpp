/*
 * Pins both hands of the animator found in Awake to their handles on each IK callback.
 */
#include "gameplay/animator_ik.h"

#include "core/scene/game_object.h"

namespace game {

namespace {

void HoldOn(engine::Animator& animator, engine::AvatarIKGoal goal, const engine::Transform* handle) {
    animator.SetIKPositionWeight(goal, 1);
    animator.SetIKRotationWeight(goal, 1);
    // Without a handle the weights are still set to 1, but this call leaves the goal's position
    // and rotation as they were.
    if (!handle) return;
    animator.SetIKPosition(goal, handle->position());
    animator.SetIKRotation(goal, handle->rotation());
}

}  // namespace

void AnimatorIK::Awake() { animator = GetComponent<engine::Animator>(); }

void AnimatorIK::OnAnimatorIK(int) {
    if (!animator) return;
    HoldOn(*animator, engine::AvatarIKGoal::LeftHand, leftHand.get());
    HoldOn(*animator, engine::AvatarIKGoal::RightHand, rightHand.get());
}

}  // namespace game
