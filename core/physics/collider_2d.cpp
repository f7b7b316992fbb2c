/*
 * Takes a world point into shape coordinates by undoing the object's transform, then subtracting
 * the offset.
 */
#include "core/physics/collider_2d.h"

#include "core/scene/transform.h"

namespace engine {

Vector2 Collider2D::ToShape(Vector2 point) const {
    const Vector3 local = transform()->InverseTransformPoint(Vector3(point.x, point.y, transform()->position().z));
    return {local.x - offset.x, local.y - offset.y};
}

}  // namespace engine
