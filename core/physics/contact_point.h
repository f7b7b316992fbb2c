#pragma once

#include "core/math/vector3.h"

namespace engine {

class Collider;

// One point of a contact, seen from `thisCollider`.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points away from the other collider, towards this one
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
