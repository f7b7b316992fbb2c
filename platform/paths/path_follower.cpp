/*
 * Moves an object along a list of points frame by frame and tells listeners about each one
 * reached. StartFollowing copies the points and resets the state, Update spends the frame's
 * distance on as many legs as it covers, and RefreshSwitch works out the animation from the flags
 * after they change. Starting and stopping both raise walk_, which is how Update learns that a
 * listener took over.
 */
#include "platform/paths/path_follower.h"

#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/math/quaternion.h"
#include "core/flow/time.h"
#include "platform/vehicle/move_animation_switch.h"
#include "platform/paths/waypoint_path.h"

#include <algorithm>

namespace platform {

using engine::Quaternion;
using engine::Vector3;

void PathFollower::AssignPath(WaypointPath* path) {
    StopFollowing();
    path_ = path;
}

bool PathFollower::StartFollowing() {
    WaypointPath* path = path_.get();
    if (!path || path->Points().empty()) {
        engine::Logger::Error("PathFollower '" + gameObject()->name() + "' cannot start: " +
                              (path ? "its path has no points" : "no path is assigned"));
        return false;
    }
    // A copy, so changing the path's points does not disturb a walk in progress.
    points_ = path->Points();
    next_ = 0;
    following_ = true;
    paused_ = false;
    ++walk_;
    RefreshSwitch();
    return true;
}

void PathFollower::StopFollowing() {
    following_ = false;
    paused_ = false;
    ++walk_;
    RefreshSwitch();
}

void PathFollower::Pause() {
    if (!following_) return;
    paused_ = true;
    RefreshSwitch();
}

void PathFollower::Resume() {
    if (!following_) return;
    paused_ = false;
    RefreshSwitch();
}

void PathFollower::RefreshSwitch() {
    if (!gameObject()) return;
    bool walking = following_ && !paused_ && isActiveAndEnabled() && !IsDestroyRequested();
    auto* moveSwitch = gameObject()->GetComponent<MoveAnimationSwitch>();
    if (!moveSwitch) moveSwitch = gameObject()->GetComponentInChildren<MoveAnimationSwitch>(true);
    if (moveSwitch) moveSwitch->SetMoving(walking);
}

void PathFollower::TurnTowards(const Vector3& direction, float deltaTime) {
    Vector3 flat{direction.x, 0, direction.z};
    // A leg straight up or down gives no heading, so the object keeps the one it has.
    if (flat.sqrMagnitude() < 1e-8f) return;
    engine::Transform* t = transform();
    Quaternion target = Quaternion::LookRotation(flat);
    float angle = Quaternion::Angle(t->rotation(), target);
    // At 360 degrees per second and 0.02 s, a turn of 90 degrees gets 7.2 / 90 = 0.08 of the way.
    // Tiny angles finish at once, which avoids dividing by zero.
    float fraction = angle > 1e-3f ? std::min(1.0f, rotationSpeed * deltaTime / angle) : 1.0f;
    t->SetRotation(Quaternion::Slerp(t->rotation(), target, fraction));
}

void PathFollower::Update() {
    if (!following_ || paused_) return;
    const float deltaTime = engine::Time::deltaTime();
    // Written as a negation so that NaN returns too.
    if (!(deltaTime > 0)) return;
    float step = std::max(0.0f, speed) * deltaTime;
    const uint32_t walk = walk_;
    Vector3 position = transform()->position();
    // With a step of 1.0 and legs of 0.4 and 0.3, both points are reached and 0.3 is left for the
    // third leg.
    while (next_ < points_.size()) {
        const Vector3 target = points_[next_];
        const float leg = Vector3::Distance(position, target);
        TurnTowards(target - position, deltaTime);
        if (leg > step) {
            transform()->SetPosition(Vector3::MoveTowards(position, target, step));
            return;
        }
        position = target;
        step -= leg;
        transform()->SetPosition(position);
        const int reached = static_cast<int>(next_++);
        const bool last = next_ == points_.size();
        // Cleared before the events, so a listener sees the walk as over and may start another.
        if (last) {
            following_ = false;
            RefreshSwitch();
        }
        onWaypointReached.Invoke(reached);
        if (last) {
            onPathCompleted.Invoke();
            return;
        }
        // A listener may have stopped, paused or restarted the walk.
        if (walk_ != walk || paused_ || !following_) return;
    }
}

}  // namespace platform
