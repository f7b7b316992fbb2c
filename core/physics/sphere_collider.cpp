#include "core/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    // A sphere stays round: the largest axis of the scale wins, as the component engines do.
    float s = std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
    return std::make_unique<btSphereShape>(radius_ * s);
}

}  // namespace engine
