#include "core/physics/box_collider.h"

#include "core/physics/detail/bullet_convert.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 half = Vector3::Scale(size_, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a small box must still get a margin that fits.
    float smallest = std::fmin(half.x, std::fmin(half.y, half.z));
    if (smallest < 0.04f * 2) shape->setMargin(std::fmax(smallest * 0.5f, 1e-4f));
    return shape;
}

}  // namespace engine
