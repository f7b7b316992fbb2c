/*
 * Every LateUpdate eases a stored heading, height, distance and aim distance towards the target as
 * it is displayed, and Place turns them into the camera's position and look direction. Snap fills
 * the same state without easing and runs whenever the target differs from the one last followed,
 * the first frame included. Both leave lastFocus_ at the current spot, since the next frame
 * derives the target's velocity from it.
 */
#include "platform/follow_camera.h"

#include "core/input.h"
#include "core/motion_smoothing.h"
#include "core/quaternion.h"
#include "core/time.h"
#include "platform/heading.h"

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
    heading_ = HeadingDegrees(shown.rotation);
    height_ = shown.position.y + offset().height;
    distance_ = offset().distance;
    aimAhead_ = offset().aimAhead;
    lastFocus_ = shown.position;
    motion_ = Vector3::zero();
    Place(shown.position);
}

void FollowCamera::SwitchView() { view_ = view_ == View::Chase ? View::High : View::Chase; }

void FollowCamera::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) {
        // Forgetting the old target makes even the same one snap into place when it returns.
        followed_.reset();
        return;
    }
    if (followed != followed_.get()) {
        Snap();
        return;
    }
    const float deltaTime = engine::Time::deltaTime();
    if (!(deltaTime > 0)) return;  // paused: neither moves nor takes the key
    if (engine::Input::GetKeyDown(switchKey)) SwitchView();
    const auto shown = engine::MotionSmoothing::DisplayPose(*followed);

    // The remainder takes the shorter way round: from 170 to -170 degrees is -340, which becomes a
    // turn of +20.
    const float turn = std::remainder(HeadingDegrees(shown.rotation) - heading_, 360.0f);
    // The part of the turn still left after this frame. With a limit of 20, a sudden turn of 90
    // leaves at most 20, so the heading jumps by at least 70.
    const float lag = std::clamp(turn * (1 - Catch(headingDamping, deltaTime)), -maxHeadingLag, maxHeadingLag);
    heading_ = std::remainder(heading_ + turn - lag, 360.0f);

    const float settle = Catch(heightDamping, deltaTime);
    height_ += (shown.position.y + offset().height - height_) * settle;
    distance_ += (offset().distance - distance_) * settle;
    aimAhead_ += (offset().aimAhead - aimAhead_) * settle;

    Vector3 velocity = (shown.position - lastFocus_) / deltaTime;
    velocity.y = 0;
    motion_ = motion_ + (velocity - motion_) * Catch(motionDamping, deltaTime);
    lastFocus_ = shown.position;
    Place(shown.position);
}

void FollowCamera::Place(const Vector3& focus) {
    const Vector3 ahead = Quaternion::AngleAxis(heading_, Vector3::up()) * Vector3::forward();
    // The heading vector is level, so distance_ is measured flat and the height can be replaced on
    // its own.
    Vector3 position = focus - ahead * distance_;
    position.y = height_;
    transform()->SetPosition(position);
    Vector3 lead = motion_ * lookAheadSeconds;
    if (lead.magnitude() > maxLookAhead) lead = lead.normalized() * maxLookAhead;
    transform()->LookAt(focus + Vector3::up() * lookHeight + ahead * aimAhead_ + lead);
}

}  // namespace platform
