#pragma once

#include "core/behaviour.h"
#include "core/key_code.h"
#include "core/ref.h"
#include "core/transform.h"

namespace platform {

// Chases its target from behind and above, aiming at the road a little ahead of it so what
// the driver heads for is in view. The heading and height catch up smoothly, but the heading
// never lags the target by more than maxHeadingLag, so a turn never shows the vehicle side
// on; the flat distance stays fixed so the target never drifts away. A new target is picked
// up in place at once. Two views: the chase and a high one looking down over the vehicle,
// switched with switchKey or SwitchView (the driving panel's button).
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
    engine::KeyCode switchKey = engine::KeyCode::C;

    // Puts the camera straight in its place behind the target.
    void Snap();
    void LateUpdate() override;
    void SwitchView();
    View view() const { return view_; }
    const Offset& offset() const { return view_ == View::High ? high : chase; }

private:
    void Place(const engine::Vector3& focus);

    engine::Ref<engine::Transform> followed_;  // the target the camera last stood behind
    View view_ = View::Chase;
    float heading_ = 0;
    float height_ = 0;
    float distance_ = 0;
    float aimAhead_ = 0;
    engine::Vector3 lastFocus_;
    engine::Vector3 motion_;  // the target's smoothed flat velocity
};

}  // namespace platform
