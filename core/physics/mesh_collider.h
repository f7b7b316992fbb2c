#pragma once

#include "core/physics/collider.h"

#include <cstdint>
#include <vector>

namespace engine {

// A triangle mesh for level geometry; static (or a trigger) only, never part of a moving body.
class MeshCollider : public Collider {
public:
    // Three indices per triangle into `vertices`, in the transform's local space.
    // Logs and keeps the previous mesh when the indices do not fit.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOffset() const override { return Vector3::zero(); }
    bool staticOnly() const override { return true; }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
