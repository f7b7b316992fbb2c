#include "render/procedural_motion.h"

#include "core/animator.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Reads without the animator's warning for parameters the model never declared.
bool Flag(const engine::Animator& animator, const char* name) {
    return animator.HasParameter(name) && animator.GetBool(name);
}
float Number(const engine::Animator& animator, const char* name) {
    return animator.HasParameter(name) ? animator.GetFloat(name) : 0.0f;
}

}  // namespace

ProceduralPose ProceduralPose::Of(const engine::Animator& animator, double time) {
    ProceduralPose pose;
    if (Flag(animator, "Walk")) {
        double phase = time * kBobsPerSecond * animator.speed * 3.14159265358979;
        pose.offset.y += kBobHeight * static_cast<float>(std::fabs(std::sin(phase)));
    }
    if (Flag(animator, "Sit") || animator.currentState() == "Sit") pose.offset.y -= kSitDrop;
    float open = std::clamp(Number(animator, "Open"), 0.0f, 1.0f);
    if (open > 0) pose.rotation = engine::Quaternion::AngleAxis(open * kOpenDegrees, engine::Vector3::up());
    return pose;
}

}  // namespace render
