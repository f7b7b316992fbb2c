#pragma once

#include "core/math/quaternion.h"
#include "core/math/vector3.h"

#include <string_view>

namespace engine {
class Animator;
}

namespace render {

// What an Animator's parameters do to its model, since there are no animation clips:
//  - bool "Walk": the model bobs up and down twice a second (times the animator speed);
//  - bool "Sit", or the state "Sit" playing: the model sits 0.4 units lower;
//  - float "Open" (0..1): the model turns about its own up axis by up to 90 degrees
//    (doors and gates hinge at their object's origin);
//  - trigger or bool "isDead": the figure lies on the ground.
// The limbs of a figure (the objects "ArmL", "ArmR", "LegL", "LegR" under the animator,
// whose origins are the shoulders and hips) swing while it walks ("Walk", the state "Walk",
// or "idle" false), reach forward while it sits, and sway a little while it stands.
// The pose is applied in the animator object's own space, about its origin.
struct ProceduralPose {
    engine::Vector3 offset;  // local units
    engine::Quaternion rotation;
    bool moved() const { return offset != engine::Vector3::zero() || rotation != engine::Quaternion::identity(); }

    static ProceduralPose Of(const engine::Animator& animator, double time);
    // How the limb of that name turns about its joint; the identity for any other name.
    static engine::Quaternion LimbTurn(const engine::Animator& animator, std::string_view limb, double time);

    static constexpr float kBobHeight = 0.08f;
    static constexpr float kBobsPerSecond = 2;
    static constexpr float kSitDrop = 0.4f;
    static constexpr float kOpenDegrees = 90;
    static constexpr float kLegSwingDegrees = 30;
    static constexpr float kArmSwingDegrees = 25;
    static constexpr float kLyingLift = 0.12f;  // half a body's depth: lying on the ground, not in it
};

}  // namespace render
