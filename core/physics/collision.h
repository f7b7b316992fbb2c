#pragma once

#include "core/physics/contact_point.h"
#include "core/math/vector3.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter/Exit see: the other side of a contact pair.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null when static
    // This side's velocity minus the other's, taken just before the step that made or
    // ended the contact, so a hit reports its speed before the solver stopped it.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
