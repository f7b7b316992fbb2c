/*
 * Collects loose triangles, three vertices at a time, giving each face its own normal. Quads go
 * through the triangle path, so the winding and degenerate checks apply to both.
 */
#include "render/mesh_data.h"

#include <utility>

namespace render {

using engine::Vector3;

void MeshData::AddTriangle(Vertex a, Vertex b, Vertex c, const Vector3& outward) {
    Vector3 normal = Vector3::Cross(b.position - a.position, c.position - a.position);
    if (Vector3::Dot(normal, outward) < 0) {
        // Exchanging two corners reverses the winding, so the normal is negated to stay in step
        // with it.
        std::swap(b, c);
        normal = -normal;
    }
    normal = normal.normalized();
    if (normal == Vector3::zero()) return;  // degenerate: nothing to see
    a.normal = b.normal = c.normal = normal;
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

// Corners must run in order around the edge, since the split is along the a-c diagonal.
void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Vector3& outward) {
    AddTriangle(a, b, c, outward);
    AddTriangle(a, c, d, outward);
}

}  // namespace render
