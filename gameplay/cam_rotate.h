#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"

namespace engine {
class Transform;
}

namespace game {

// A showcase turntable: dragging the pointer turns `target` about the vertical axis, left
// alone it spins slowly, and the camera rig follows the target's turn smoothly.
class CamRotate : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> camObj;
    engine::Ref<engine::Transform> target;
    float speed = 0;  // degrees per second of idle spin

    static constexpr float kFollowRate = 10.0f;    // slerp factor per second
    static constexpr float kPixelsPerDegree = 5.0f;

    void Update() override;

private:
    engine::Vector3 prevPos;
};

}  // namespace game
