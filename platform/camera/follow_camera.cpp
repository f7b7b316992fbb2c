/*
 * Keeps a camera behind or high above a target by smoothing a few numbers (heading, height,
 * distance, aim) instead of the camera's position itself. Each LateUpdate measures the target's
 * motion, works out the wanted heading, moves the numbers towards their goals, and lets Place
 * build the pose from them. Snap sets the same numbers without smoothing and runs whenever the
 * target differs from the one last followed. The motion must be updated before WantedHeading,
 * which reads it to detect reversing.
 */
#include "platform/camera/follow_camera.h"

#include "core/scene/game_object.h"
#include "core/input/action_input.h"
#include "core/input/input.h"
#include "core/math/motion_smoothing.h"
#include "core/physics/physics.h"
#include "core/physics/physics_world.h"
#include "core/math/quaternion.h"
#include "core/physics/raycast_hit.h"
#include "core/flow/time.h"
#include "platform/vehicle/heading.h"
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace platform {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The share of the way to its goal a value damped at `rate` per second covers in `seconds`.
float Catch(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

}  // namespace

void FollowCamera::Snap() {
    engine::Transform* followed = target.get();
    followed_ = followed;
    if (!followed) return;
    // Where the target is drawn, so the view moves as smoothly as the picture of it.
    const auto shown = engine::MotionSmoothing::DisplayPose(*followed);
    heading_ = view_ == View::High ? 0 : HeadingDegrees(shown.rotation);
    height_ = shown.position.y + offset().height;
    distance_ = offset().distance;
    aimAhead_ = offset().aimAhead;
    lastFocus_ = shown.position;
    motion_ = Vector3::zero();
    reverse_ = 0;
    pull_ = 1;
    // A time step of 0 makes Place accept the obstacle pull at once instead of easing to it.
    Place(shown.position, 0);
}

void FollowCamera::SwitchView() { view_ = view_ == View::Chase ? View::High : View::Chase; }

void FollowCamera::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) {
        // Forgetting the old target makes LateUpdate snap when one is set again, even if it is the
        // same one.
        followed_.reset();
        return;
    }
    if (followed != followed_.get()) {
        Snap();
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    // Also guards the division by deltaTime below.
    if (!(deltaTime > 0)) return;  // paused: neither moves nor takes the key
    if (engine::ActionInput::Current().Down(engine::InputAction::Camera)) SwitchView();
    const auto shown = engine::MotionSmoothing::DisplayPose(*followed);

    Vector3 velocity = (shown.position - lastFocus_) / deltaTime;
    velocity.y = 0;
    motion_ = motion_ + (velocity - motion_) * Catch(motionDamping, deltaTime);
    lastFocus_ = shown.position;

    // The remainder gives the shorter way round: from 170 to -170 degrees is +20, not -340.
    const float turn = std::remainder(WantedHeading(*followed, deltaTime) - heading_, 360.0f);
    if (view_ == View::High) {
        // Nothing to keep up with from up there: the view turns to north as it rises.
        heading_ = std::remainder(heading_ + turn * Catch(heightDamping, deltaTime), 360.0f);
    } else {
        const float limit = HeadingLag();
        // The lag is the part of the turn left over after this frame's catch-up, capped at the
        // limit. With damping 3, limit 20 and 0.1 s, a turn of 40 would leave about 29.6, so it is
        // cut to 20 and the heading moves 20. A smaller limit also raises the damping: limit 10
        // doubles it.
        const float lag = std::clamp(turn * (1 - Catch(headingDamping * maxHeadingLag / limit, deltaTime)), -limit, limit);
        heading_ = std::remainder(heading_ + turn - lag, 360.0f);
    }

    const float settle = Catch(heightDamping, deltaTime);
    height_ += (shown.position.y + offset().height - height_) * settle;
    distance_ += (offset().distance - distance_) * settle;
    aimAhead_ += (offset().aimAhead - aimAhead_) * settle;
    Place(shown.position, deltaTime);
}

float FollowCamera::WantedHeading(const engine::Transform& shown, float deltaTime) {
    if (view_ == View::High) {
        reverse_ = 0;
        return 0;  // north up: a bay shows at its own angle
    }
    const float nose = HeadingDegrees(engine::MotionSmoothing::DisplayPose(shown).rotation);
    const auto* driving = shown.gameObject()->GetComponent<VehicleController>();
    if (!driving) return nose;
    // Positive when the smoothed motion runs against the target's forward direction.
    const float backwards = -Vector3::Dot(motion_, shown.forward());
    const bool reversing = backwards > reverseSpeed;
    // At the default rate the full swing takes two thirds of a second, and it unwinds just as
    // fast.
    reverse_ = std::clamp(reverse_ + (reversing ? 1.0f : -1.0f) * reverseSwing * deltaTime, 0.0f, 1.0f);
    // Eased, so the swing starts and ends gently.
    const float swing = reverse_ * reverse_ * (3 - 2 * reverse_);
    const float steer = std::clamp(driving->inputs().steer, -1.0f, 1.0f);
    // The steering lead fades out and changes sign as the view swings: +14 degrees at swing 0,
    // none at 0.5, -14 at 1. With the nose at 90, full reverse and full positive steer give 90 +
    // 180 - 14 = 256; the caller wraps the result.
    return nose + 180.0f * swing + steerLookDegrees * steer * (1 - 2 * swing);
}

float FollowCamera::HeadingLag() const {
    const engine::Transform* followed = followed_.get();
    const auto* driving = followed ? followed->gameObject()->GetComponent<VehicleController>() : nullptr;
    const VehicleData* data = driving ? driving->data() : nullptr;
    if (!data || !(data->bodySize.z > 0)) return maxHeadingLag;
    // A 12 m body gives 9 / 12 = 0.75, so a lag of 15 degrees instead of 20. Bodies up to 9 m keep
    // the full lag, and from 18 m on it stays at half.
    return maxHeadingLag * std::clamp(kReferenceLength / data->bodySize.z, 0.5f, 1.0f);
}

void FollowCamera::Place(const Vector3& focus, float deltaTime) {
    Vector3 centre = focus;
    if (view_ == View::High && goal) {
        Vector3 toGoal = goal->position() - focus;
        toGoal.y = 0;
        // Beyond goalReach the centre falls back to the target alone.
        if (toGoal.magnitude() < goalReach) centre = focus + toGoal * 0.5f;
    }
    const Vector3 ahead = Quaternion::AngleAxis(heading_, Vector3::up()) * Vector3::forward();
    Vector3 wanted = centre - ahead * distance_;
    wanted.y = height_;
    // In at once, out gently, so the view never shows the inside of a tree.
    const Vector3 top = focus + Vector3::up() * (lookHeight + 3);
    const float clear = view_ == View::Chase ? ClearShare(top, wanted) : 1.0f;
    // Pulling in takes effect immediately, easing out does not: from 0.5 with a clear line,
    // damping 2 and 0.1 s give about 0.59. The extra 0.001 lets the pull actually arrive at its
    // goal, which the exponential step alone would only approach.
    pull_ = clear < pull_ || deltaTime <= 0 ? clear : std::min(clear, pull_ + (1 - pull_) * Catch(heightDamping, deltaTime) + 0.001f);
    transform()->SetPosition(top + (wanted - top) * pull_);
    Vector3 lead = motion_ * lookAheadSeconds;
    if (lead.magnitude() > maxLookAhead) lead = lead.normalized() * maxLookAhead;
    transform()->LookAt(centre + Vector3::up() * lookHeight + ahead * aimAhead_ + lead);
}

float FollowCamera::ClearShare(const Vector3& from, const Vector3& wanted) const {
    if (obstacleMask == 0) return 1;
    const Vector3 line = wanted - from;
    const float length = line.magnitude();
    if (length < 1e-3f) return 1;
    const Vector3 way = line / length;
    // On a 25 m line with a closest distance of 5 this is 0.2. The cap at 1 keeps the clamp's
    // bounds in order when the line is shorter than that distance.
    const float least = std::min(1.0f, closestDistance / length);
    float reach = length;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, way, hit, length, obstacleMask, engine::TriggerQuery::kIgnore))
        reach = hit.distance - obstacleClearance;
    // A crown spreads round its trunk's collider: step in while one stands that close.
    constexpr float kStep = 1.0f;
    // Each pass moves 1 m closer, so the loop ends at the least share even if that spot is still
    // occupied. A last step past it is undone by the clamp.
    while (reach > length * least &&
           !engine::Physics::OverlapSphere(from + way * reach, obstacleClearance, obstacleMask, engine::TriggerQuery::kIgnore).empty())
        reach -= kStep;
    return std::clamp(reach / length, least, 1.0f);
}

}  // namespace platform
