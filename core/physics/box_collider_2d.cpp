/*
 * Tests a point in the box's own space, edges included; negative sizes count as positive.
 */
#include "core/physics/box_collider_2d.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    const Vector2 local = ToShape(point);
    return std::abs(local.x) <= std::abs(size.x) / 2 && std::abs(local.y) <= std::abs(size.y) / 2;
}

}  // namespace engine
