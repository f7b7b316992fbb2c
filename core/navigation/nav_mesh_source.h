#pragma once

#include "core/math/vector3.h"

#include <array>
#include <vector>

namespace engine {

// The world-space input of a NavMesh build: the drivable surface as triangles plus boxes
// that cut holes in it (parked cars, bollards, buildings standing on a slab).
class NavMeshSource {
public:
    struct Obstacle {
        std::array<Vector3, 4> footprint;  // corners at the box's bottom
        float minY = 0;
        float maxY = 0;
    };

    // A triangle counts as facing up when its vertices run clockwise seen from above (the
    // engine's front-face winding); faces pointing down are not drivable. Returns false,
    // logs and adds nothing when an index is out of range, the index count is not a
    // multiple of three or a vertex is not finite.
    bool AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    // Corners in order around the quad, either direction: it is always added facing up.
    // AddQuad, AddBox and AddObstacle fail like AddTriangles on non-finite input.
    bool AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
    // A flat road slab; only its top face is drivable. size is the full extent along the
    // slab's own axes before the yaw turns it about the vertical.
    bool AddBox(const Vector3& center, const Vector3& size, float yawDegrees = 0);
    // Nothing under the box's footprint that the vehicle would hit is drivable.
    bool AddObstacle(const Vector3& center, const Vector3& size, float yawDegrees = 0);
    void Clear();

    bool Empty() const { return indices_.empty(); }
    size_t TriangleCount() const { return indices_.size() / 3; }
    // Packed x, y, z per vertex and three indices per triangle, as Recast takes them.
    const std::vector<float>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    const std::vector<Obstacle>& Obstacles() const { return obstacles_; }

private:
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<Obstacle> obstacles_;
};

}  // namespace engine
