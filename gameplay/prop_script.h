#pragma once

#include "core/scene/behaviour.h"
#include "core/math/quaternion.h"
#include "core/scene/ref.h"
#include "core/math/vector3.h"

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace game {

// A roadside prop the vehicle knocks over: on contact it becomes a free physical object,
// and after a while it is put back in its place, ready to be knocked over again.
class PropScript : public engine::Behaviour {
public:
    static constexpr float kRestoreDelaySeconds = 15.0f;
    static constexpr float kShakeStress = 0.7f;

    PropScript();

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Puts the prop back and makes it a still trigger again; called by name.
    void DestroyRigidbody();

    bool knockedOver() const { return static_cast<bool>(rb); }

private:
    void KnockOver(bool withSound);

    engine::Ref<engine::Rigidbody> rb;
    std::vector<engine::Ref<engine::Collider>> m_colliders;
    engine::Vector3 startPos;
    engine::Quaternion startRot;
};

}  // namespace game
