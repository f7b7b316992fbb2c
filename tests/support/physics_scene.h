#pragma once

#include "core/physics/box_collider.h"
#include "core/physics/collider.h"
#include "core/physics/collision.h"
#include "core/physics/physics.h"
#include "core/physics/rigidbody.h"
#include "core/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

#include <string>
#include <vector>

namespace engine::testing {

// Writes down every trigger and collision message its object receives, as "enter:Other".
class MessageLog : public Component {
public:
    void OnTriggerEnter(Collider* other) override { lines.push_back("enter:" + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { lines.push_back("exit:" + other->gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("hit:" + c.gameObject->name());
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { lines.push_back("left:" + c.gameObject->name()); }

    std::vector<std::string> lines;
    std::vector<Collision> collisions;
};

// An engine with a few helpers to build physics scenes; every frame is exactly one fixed step.
class PhysicsTest : public EngineTest {
protected:
    void Steps(int count) { Frames(count, 0.02); }

    // A `side` × `side` static slab whose top is at y = 0 (a unit box scaled by the transform).
    GameObject* Ground(const char* tag = "Ground", float side = 40) {
        GameObject* ground = Make("Ground");
        ground->tag = tag;
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->transform()->SetLocalScale({side, 1, side});
        ground->AddComponent<BoxCollider>();
        return ground;
    }

    Rigidbody* DynamicBox(const char* name, const Vector3& position, const Vector3& size = Vector3::one()) {
        GameObject* object = Make(name);
        object->transform()->SetPosition(position);
        object->AddComponent<BoxCollider>()->SetSize(size);
        return object->AddComponent<Rigidbody>();
    }

    GameObject* TriggerBox(const char* name, const Vector3& position, const Vector3& size) {
        GameObject* object = Make(name);
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return object;
    }
};

}  // namespace engine::testing
