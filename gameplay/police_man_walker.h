#pragma once

#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace platform {
class PathFollower;
}

namespace game {

// A figure walking a waypoint path: it waits while the vehicle is in the zone around it and
// stops for good once the vehicle hits it.
class PoliceManWalker : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool dead() const { return isDead; }

private:
    void SetIdle(bool idle);

    engine::Ref<platform::PathFollower> m_pathFollower;
    bool isDead = false;
};

}  // namespace game
