/*
 * Turns an animator's parameters, its current state and a clock into a pose, keeping nothing
 * between calls. Of gives the motion of the whole model and LimbTurn the extra turn of a single
 * limb. Both test Fallen first and use the same walking phase, so body and limbs stay in step. A
 * parameter the model never declared reads as false or zero.
 */
#include "render/procedural_motion.h"

#include "core/graphics/animator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace render {

namespace {

// Reads without the animator's warning for parameters the model never declared.
bool Flag(const engine::Animator& animator, const char* name) {
    return animator.HasParameter(name) && animator.GetBool(name);
}
float Number(const engine::Animator& animator, const char* name) {
    return animator.HasParameter(name) ? animator.GetFloat(name) : 0.0f;
}

bool Walking(const engine::Animator& animator) {
    // "idle" counts as walking only when it is declared and false; without the HasParameter test a
    // model lacking it would walk for ever.
    return Flag(animator, "Walk") || animator.currentState() == "Walk" || (animator.HasParameter("idle") && !animator.GetBool("idle"));
}
bool Sitting(const engine::Animator& animator) {
    const std::string& state = animator.currentState();
    return Flag(animator, "Sit") || state == "Sit" || state == "Sittng idle";
}
bool Fallen(const engine::Animator& animator) {
    return animator.HasParameter("isDead") && animator.GetBool("isDead");
}

}  // namespace

engine::Quaternion ProceduralPose::LimbTurn(const engine::Animator& animator, std::string_view limb, double time) {
    const bool arm = limb == "ArmL" || limb == "ArmR";
    const bool leg = limb == "LegL" || limb == "LegR";
    if (!arm && !leg) return engine::Quaternion::identity();
    // Left arm with right leg, as people walk.
    const float side = limb == "ArmL" || limb == "LegR" ? 1.0f : -1.0f;
    float degrees = 0;
    if (Fallen(animator)) {
        degrees = arm ? -20.0f * side : 0.0f;
    } else if (Sitting(animator)) {
        degrees = leg ? -90.0f : -25.0f;
    } else if (Walking(animator)) {
        // At speed 1 the phase is 2 pi a second: at 0.25 s the sine is 1, so ArmL stands at 25
        // degrees, ArmR at -25 and LegR at 30.
        const double phase = time * kBobsPerSecond * animator.speed * 3.14159265358979;
        degrees = static_cast<float>(std::sin(phase)) * side * (arm ? kArmSwingDegrees : kLegSwingDegrees);
    } else if (arm) {
        degrees = static_cast<float>(std::sin(time * 1.3)) * 3.0f * side;
    }
    return degrees == 0 ? engine::Quaternion::identity() : engine::Quaternion::AngleAxis(degrees, engine::Vector3::right());
}

ProceduralPose ProceduralPose::Of(const engine::Animator& animator, double time) {
    ProceduralPose pose;
    if (Fallen(animator)) {
        pose.offset.y += kLyingLift;
        pose.rotation = engine::Quaternion::AngleAxis(-90, engine::Vector3::right());
        return pose;
    }
    if (Walking(animator)) {
        double phase = time * kBobsPerSecond * animator.speed * 3.14159265358979;
        // The absolute value makes two rises of each full sine turn, and never lowers the model.
        pose.offset.y += kBobHeight * static_cast<float>(std::fabs(std::sin(phase)));
    }
    if (Sitting(animator)) pose.offset.y -= kSitDrop;
    float open = std::clamp(Number(animator, "Open"), 0.0f, 1.0f);
    // Half open (0.5) gives 45 degrees.
    if (open > 0) pose.rotation = engine::Quaternion::AngleAxis(open * kOpenDegrees, engine::Vector3::up());
    return pose;
}

}  // namespace render
