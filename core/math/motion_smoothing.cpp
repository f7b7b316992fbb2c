/*
 * Computes a drawing pose by blending the last physics step's two poses, then applies the same
 * correction to whatever hangs on the body. It only reads state.
 */
#include "core/math/motion_smoothing.h"

#include "core/scene/game_object.h"
#include "core/physics/rigidbody.h"
#include "core/scene/transform.h"

#include <algorithm>

namespace engine {

MotionSmoothing::Pose MotionSmoothing::DisplayPose(const Transform& t) {
    const Pose actual{t.position(), t.rotation()};
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !engine->GetSystem<MotionSmoothing>()) return actual;
    const Rigidbody* body = t.gameObject()->GetComponentInParent<Rigidbody>();
    Pose from, to;
    if (!body || !body->LastStep(from.position, from.rotation, to.position, to.rotation)) return actual;
    const TimeState& time = engine->time();
    // With steps of 0.02 s and 0.005 s accumulated, the share is 0.25.
    const float share = std::clamp(static_cast<float>(time.fixedAccumulator / time.fixedDeltaTime), 0.0f, 1.0f);
    const Pose shown{Vector3::Lerp(from.position, to.position, share), Quaternion::Slerp(from.rotation, to.rotation, share)};
    // Whatever rides on the body keeps its place on it.
    const Quaternion turn = shown.rotation * to.rotation.Inverse();
    // Without a turn, a body stepped to x = 10 but shown at 9 puts a child at 12 on 11.
    return {shown.position + turn * (actual.position - to.position), turn * actual.rotation};
}

}  // namespace engine
