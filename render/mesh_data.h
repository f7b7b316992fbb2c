#pragma once

#include "core/math/color.h"
#include "core/math/vector2.h"
#include "core/math/vector3.h"

#include <vector>

namespace render {

struct Vertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector2 uv;
    engine::Color color = engine::Color::white();
};

// Triangles with one normal per face, for the flat-shaded low-poly look: corners are
// never shared between faces.
struct MeshData {
    std::vector<Vertex> vertices;

    // Adds a triangle turned so that its face normal points along `outward`. Keeping the
    // winding out of every generator's hands means none of them can get culling wrong.
    void AddTriangle(Vertex a, Vertex b, Vertex c, const engine::Vector3& outward);
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const engine::Vector3& outward);
    void Append(const MeshData& other) { vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end()); }
    size_t triangleCount() const { return vertices.size() / 3; }
};

}  // namespace render
