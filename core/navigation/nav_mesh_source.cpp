/*
 * Collects road geometry for a NavMesh build into flat vertex and index arrays, with obstacles in
 * a list of their own. Quads and box tops end in AddTriangles, the one place that appends
 * triangles, so its checks cover them too; AddObstacle bypasses it and checks its own input. Adds
 * accumulate until Clear.
 */
#include "core/navigation/nav_mesh_source.h"

#include "core/system/logger.h"
#include "core/math/quaternion.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

// Corners of a box's horizontal face at height y, clockwise seen from above.
std::array<Vector3, 4> BoxFace(const Vector3& center, const Vector3& size, float yawDegrees, float y) {
    Quaternion yaw = Quaternion::AngleAxis(yawDegrees, Vector3::up());
    float hx = size.x * 0.5f, hz = size.z * 0.5f;
    std::array<Vector3, 4> face = {Vector3{-hx, 0, -hz}, Vector3{-hx, 0, hz}, Vector3{hx, 0, hz},
                                   Vector3{hx, 0, -hz}};
    for (Vector3& corner : face) {
        corner = center + yaw * corner;
        // The rotated offset already carries center.y, so the height is overwritten to let one
        // routine serve both a slab's top and an obstacle's bottom.
        corner.y = y;
    }
    return face;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// All input is checked before the first append, so a refused call leaves the earlier geometry as
// it was.
bool NavMeshSource::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) {
        Logger::Error("NavMeshSource: index count " + std::to_string(indices.size()) +
                      " is not a multiple of three");
        return false;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!Finite(vertices[i])) {
            Logger::Error("NavMeshSource: vertex " + std::to_string(i) + " is not finite");
            return false;
        }
    }
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Logger::Error("NavMeshSource: index " + std::to_string(index) + " is outside the " +
                          std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    // Stored vertices take three floats each: with 12 floats held, base is 4 and the caller's
    // index 2 becomes 6.
    int base = static_cast<int>(vertices_.size() / 3);
    for (const Vector3& v : vertices) {
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
    for (int index : indices) indices_.push_back(base + index);
    return true;
}

bool NavMeshSource::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // Recast takes a face as up when (b - a) x (c - a) points up.
    bool up = Vector3::Cross(b - a, c - a).y >= 0;
    // Swapping the last two corners of each triangle flips its winding. A NaN corner makes the
    // test above false, but AddTriangles still refuses it.
    std::vector<int> indices = up ? std::vector<int>{0, 1, 2, 0, 2, 3} : std::vector<int>{0, 2, 1, 0, 3, 2};
    return AddTriangles({a, b, c, d}, indices);
}

bool NavMeshSource::AddBox(const Vector3& center, const Vector3& size, float yawDegrees) {
    auto top = BoxFace(center, size, yawDegrees, center.y + size.y * 0.5f);
    return AddQuad(top[0], top[1], top[2], top[3]);
}

bool NavMeshSource::AddObstacle(const Vector3& center, const Vector3& size, float yawDegrees) {
    if (!Finite(center) || !Finite(size) || !std::isfinite(yawDegrees)) {
        Logger::Error("NavMeshSource: obstacle box is not finite");
        return false;
    }
    // A box centred at y 1 with height 2 spans minY 0 to maxY 2.
    float minY = center.y - size.y * 0.5f;
    obstacles_.push_back({BoxFace(center, size, yawDegrees, minY), minY, center.y + size.y * 0.5f});
    return true;
}

void NavMeshSource::Clear() {
    vertices_.clear();
    indices_.clear();
    obstacles_.clear();
}

}  // namespace engine
