/*
 * Describes a sphere by centre and radius: CreateShape builds the scaled Bullet sphere and
 * shapeOffset places it. Both setters report the change to the Collider base.
 */
#pragma once

#include "core/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOffset() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
