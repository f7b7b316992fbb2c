#pragma once

#include "core/physics/collider.h"

#include <vector>

namespace engine {

// A height field: `width` × `depth` samples `cellSize` apart, starting at the transform's origin
// and running along local +X (width) and +Z (depth). heights[z * width + x] is the local height.
class TerrainCollider : public Collider {
public:
    // Logs and keeps the previous grid when the sizes do not fit.
    bool SetHeights(int width, int depth, std::vector<float> heights, float cellSize);
    int width() const { return width_; }
    int depth() const { return depth_; }
    float cellSize() const { return cellSize_; }
    const std::vector<float>& heights() const { return heights_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 shapeOffset() const override;
    bool staticOnly() const override { return true; }

private:
    int width_ = 0;
    int depth_ = 0;
    float cellSize_ = 1.0f;
    float minHeight_ = 0;
    float maxHeight_ = 0;
    std::vector<float> heights_;
};

}  // namespace engine
