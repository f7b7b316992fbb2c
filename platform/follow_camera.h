#pragma once

#include "core/behaviour.h"
#include "core/ref.h"
#include "core/transform.h"

namespace platform {

// Chases its target from behind and above, looking at it. The heading and height catch up
// smoothly so turns swing the view round; the flat distance stays fixed so the target never
// drifts away. A new target is picked up in place at once.
class FollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 10.0f;       // metres behind, measured flat
    float height = 4.5f;          // metres above the target
    float lookHeight = 1.5f;      // aims at this point above the target's origin
    float headingDamping = 3.0f;  // per second: how fast the view swings behind after a turn
    float heightDamping = 2.0f;   // per second

    // Puts the camera straight in its place behind the target.
    void Snap();
    void LateUpdate() override;

private:
    void Place(const engine::Vector3& focus);

    engine::Ref<engine::Transform> followed_;  // the target the camera last stood behind
    float heading_ = 0;
    float height_ = 0;
};

}  // namespace platform
