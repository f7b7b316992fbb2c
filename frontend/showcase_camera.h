#pragma once

#include "core/scene/behaviour.h"

namespace engine {
class Transform;
}

namespace game {

// The role of a camera rig that shows something outside a level (the garage's drag-to-orbit
// camera, CameraRotate).
// The circling camera on the same object takes its target from it when not in a level.
class ShowcaseCamera : public engine::Behaviour {
public:
    virtual engine::Transform* ShowcaseTarget() const = 0;
};

}  // namespace game
