#pragma once

#include "core/scene/engine.h"
#include "core/math/quaternion.h"
#include "core/math/vector3.h"

namespace engine {

class Transform;

// Smooth pictures of motion that physics steps at 50 Hz while frames run at another rate:
// what a Rigidbody moved in the last step is shown part way between its poses before and
// after that step, by how far the game clock has run past it (so the picture is at most one
// step behind). Only the picture changes: physics, transforms and game code see the real
// poses. Present in the engine only where frames are drawn (the window adds it).
class MotionSmoothing : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    // Where to draw `t` this frame: moved with the nearest Rigidbody at or above it when that
    // body is being smoothed; its own pose otherwise, and always without this system.
    static Pose DisplayPose(const Transform& t);
};

}  // namespace engine
