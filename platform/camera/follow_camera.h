#pragma once

#include "core/scene/behaviour.h"
#include "core/input/key_code.h"
#include "core/scene/ref.h"
#include "core/scene/transform.h"

#include <cstdint>

namespace platform {

// Chases its target from behind and above, aiming at the road a little ahead of it so what
// the driver heads for is in view. The heading and height catch up smoothly, but the heading
// never lags the target by more than maxHeadingLag, so a turn never shows the vehicle side
// on; the flat distance stays fixed so the target never drifts away. A new target is picked
// up in place at once. Two views: the chase and a high one looking down over the vehicle,
// switched with the CAMERA VIEW action (C, the pad's RB, as bound) or SwitchView (the driving panel's button).
//
// When the target is a VehicleController's, the chase looks where it is going: the heading
// leads into the turn the driver steers, a long vehicle is held tighter behind (lag and
// damping by its body length against kReferenceLength), and while it rolls backwards the
// view swings round behind the way it moves. The high view keeps north up, and with a
// `goal` near it looks down on the middle between the target and the goal, so both lie in
// the open middle of the screen rather than under the top row of the interface. With an
// obstacleMask the chase never stands inside what the mask's layers hold: it pulls in
// along its line to the target, at once, and eases back out.
class FollowCamera : public engine::Behaviour {
public:
    enum class View { Chase, High };
    struct Offset {
        float distance;  // metres behind, measured flat
        float height;    // metres above the target
        float aimAhead;  // metres ahead of the target along its heading the view aims at
    };

    engine::Ref<engine::Transform> target;
    Offset chase{18.0f, 11.0f, 16.0f};
    Offset high{8.0f, 24.0f, 6.0f};
    float lookHeight = 1.0f;        // the aim point's height above the ground under the target
    float lookAheadSeconds = 0.8f;  // the aim leads the target's motion by this long...
    float maxLookAhead = 8.0f;      // ...but never by more metres than this
    float headingDamping = 3.0f;    // per second: how fast the view swings behind after a turn
    float maxHeadingLag = 20.0f;    // degrees
    float heightDamping = 2.0f;     // per second, also how fast a switched view settles
    float motionDamping = 3.0f;     // per second: how fast the look-ahead follows a change of speed
    float steerLookDegrees = 14.0f;  // how far the chase leads into a full-lock turn
    float reverseSwing = 1.5f;       // per second: how fast the view swings round when reversing
    float reverseSpeed = 1.0f;       // metres per second backwards from which it counts as reversing
    engine::Ref<engine::Transform> goal;  // where the target is heading, for the high view
    float goalReach = 45.0f;         // metres within which the high view takes the goal in
    uint32_t obstacleMask = 0;       // layers the chase may not stand in; none by default
    float obstacleClearance = 2.0f;  // metres kept from them (a tree's crown round its trunk)
    float closestDistance = 5.0f;    // metres from the target the pulled-in view comes at most
    static constexpr float kReferenceLength = 9.0f;  // metres: vehicles this long are chased as set

    // Puts the camera straight in its place behind the target.
    void Snap();
    void LateUpdate() override;
    void SwitchView();
    View view() const { return view_; }
    const Offset& offset() const { return view_ == View::High ? high : chase; }

    // How far the view is pulled in towards the target by an obstacle (1: not at all).
    float pull() const { return pull_; }
    // The view's heading, degrees clockwise from north.
    float heading() const { return heading_; }

private:
    void Place(const engine::Vector3& focus, float deltaTime);
    // The heading the view settles to behind the target now, and the lag it may have.
    float WantedHeading(const engine::Transform& shown, float deltaTime);
    float HeadingLag() const;
    // The share of the way from the target to `wanted` the view can stand without being in an
    // obstacle.
    float ClearShare(const engine::Vector3& from, const engine::Vector3& wanted) const;

    engine::Ref<engine::Transform> followed_;  // the target the camera last stood behind
    View view_ = View::Chase;
    float heading_ = 0;
    float height_ = 0;
    float distance_ = 0;
    float aimAhead_ = 0;
    engine::Vector3 lastFocus_;
    engine::Vector3 motion_;  // the target's smoothed flat velocity
    float reverse_ = 0;       // 0 behind the nose .. 1 swung round behind the tail
    float pull_ = 1;
};

}  // namespace platform
