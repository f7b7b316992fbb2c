#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace engine {
class Transform;
}

namespace game {

// Slowly circles a target around the world's vertical axis, always looking at it: the
// mission vehicle after a won level, or the garage camera's showcase target outside a level.
class SlowMoCamera : public engine::Behaviour {
public:
    bool inGameplay = true;
    engine::Ref<engine::Transform> target;
    float speed = 0;  // degrees per second

    void Start() override;
    void Update() override;
};

}  // namespace game
