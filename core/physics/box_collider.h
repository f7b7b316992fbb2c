/*
 * A box collider in the object's local space, whose setters store the geometry and mark the shape
 * for rebuilding; sizes are kept non-negative, and the centre serves as the shape offset.
 */
#pragma once

#include "core/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOffset() const override { return center_; }

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
