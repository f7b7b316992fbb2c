/*
 * Keeps a capsule's dimensions and builds the matching Bullet shape, with each accepted change
 * marking the old shape stale. Radius and height are stored as absolute values, while a bad axis
 * is logged and leaves the capsule as it was.
 */
#include "core/physics/capsule_collider.h"

#include "core/system/logger.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Logger::Error("Capsule direction must be 0, 1 or 2, not " + std::to_string(axis));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

// The larger of the two scales across the axis widens the radius, since a capsule's section must
// stay round. With radius 0.5, height 2, direction 1 and scale (1, 2, 1), the radius is 0.5 and
// the straight part 2 * 2 - 1 = 3.
std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != direction_) across = std::max(across, s[i]);
    float radius = radius_ * across;
    // The straight part between the caps; a capsule shorter than its width is a sphere.
    float straight = std::max(0.0f, height_ * s[direction_] - 2 * radius);
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
        default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

}  // namespace engine
