/*
 * Tests a point in shape space by squared distance, the rim included.
 */
#include "core/physics/circle_collider_2d.h"

namespace engine {

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    const Vector2 local = ToShape(point);
    return local.x * local.x + local.y * local.y <= radius * radius;
}

}  // namespace engine
