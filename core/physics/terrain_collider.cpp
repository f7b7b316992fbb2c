/*
 * Turns a grid of heights into a Bullet height field. SetHeights checks and stores the grid with
 * its lowest and highest value, then reports the change; CreateShape and shapeOffset work from
 * those stored values and must agree on cell size and height range, or the surface would be
 * shifted from the grid.
 */
#include "core/physics/terrain_collider.h"

#include "core/system/logger.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A base class, listed first, so the samples exist before the Bullet base is handed their address.
struct HeightSamples {
    std::vector<float> samples;
};

// Bullet reads the heights in place; the shape keeps its own copy so the grid can change safely.
class OwnedHeightfield : private HeightSamples, public btHeightfieldTerrainShape {
public:
    OwnedHeightfield(int width, int depth, std::vector<float> heights, float minHeight, float maxHeight)
        : HeightSamples{std::move(heights)},
          btHeightfieldTerrainShape(width, depth, samples.data(), minHeight, maxHeight, 1, false) {}
};

}  // namespace

bool TerrainCollider::SetHeights(int width, int depth, std::vector<float> heights, float cellSize) {
    if (width < 2 || depth < 2 || heights.size() != static_cast<size_t>(width) * static_cast<size_t>(depth) ||
        !(cellSize > 0)) {
        Logger::Error("Terrain collider '" + name() + "': a " + std::to_string(width) + "x" + std::to_string(depth) +
                      " grid with cell size " + std::to_string(cellSize) + " cannot take " +
                      std::to_string(heights.size()) + " heights");
        return false;
    }
    // Must run before the heights are moved away; the size check ensures at least four.
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    minHeight_ = *lo;
    maxHeight_ = *hi;
    width_ = width;
    depth_ = depth;
    cellSize_ = cellSize;
    heights_ = std::move(heights);
    ShapeChanged();
    return true;
}

Vector3 TerrainCollider::shapeOffset() const {
    // Bullet centres the field on its bounding box; the grid starts at the transform's origin.
    return {(width_ - 1) * cellSize_ * 0.5f, (minHeight_ + maxHeight_) * 0.5f, (depth_ - 1) * cellSize_ * 0.5f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vector3& scale) const {
    if (heights_.empty()) return std::make_unique<btEmptyShape>();
    auto shape = std::make_unique<OwnedHeightfield>(width_, depth_, heights_, minHeight_, maxHeight_);
    // Bullet spaces samples one unit apart, so the cell size goes into the x and z scale only.
    shape->setLocalScaling(
        btVector3(cellSize_ * std::fabs(scale.x), std::fabs(scale.y), cellSize_ * std::fabs(scale.z)));
    return shape;
}

}  // namespace engine
