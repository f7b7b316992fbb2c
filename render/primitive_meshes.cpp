/*
 * Generates the built-in shapes and the terrain as triangle lists. Round shapes are described by a
 * profile of radius and height that one shared routine sweeps around the y axis, while the box and
 * plane are written out as quads. Each shape passes an outward hint to the mesh builder, which
 * fixes winding and sets flat normals. Terrain then replaces those normals with smooth ones worked
 * out from neighbouring heights.
 */
#include "render/primitive_meshes.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

Vertex At(Vector3 position, Vector2 uv) {
    Vertex v;
    v.position = position;
    v.uv = uv;
    return v;
}

// A surface of revolution around +y through the profile points (radius, height), low to
// high; each band is a ring of flat quads facing away from the axis.
MeshData Revolve(const std::vector<Vector2>& profile, int segments, bool capEnds) {
    MeshData mesh;
    // The last segment index equals the segment count: it lands back at the start of the circle,
    // but with u = 1 instead of 0, so the texture does not run backwards across the seam. The
    // segment count must be above 0 and the profile needs two points, as both are divided by.
    auto point = [&](int ring, int segment) {
        float angle = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
        const Vector2& p = profile[static_cast<size_t>(ring)];
        float u = static_cast<float>(segment) / static_cast<float>(segments);
        float v = static_cast<float>(ring) / static_cast<float>(profile.size() - 1);
        return At({std::cos(angle) * p.x, p.y, std::sin(angle) * p.x}, {u, v});
    };
    // A profile of n points makes n - 1 bands. Where the radius shrinks to about zero at a pole,
    // one triangle of each quad has almost no area.
    for (int ring = 0; ring + 1 < static_cast<int>(profile.size()); ++ring)
        for (int s = 0; s < segments; ++s) {
            Vertex a = point(ring, s), b = point(ring, s + 1), c = point(ring + 1, s + 1), d = point(ring + 1, s);
            // Every shape here is convex around the origin, so the band's middle points outward.
            Vector3 middle = (a.position + b.position + c.position + d.position) * 0.25f;
            mesh.AddQuad(a, b, c, d, middle);
        }
    // Needed when the profile ends away from the axis, as the cylinder's does; one that closes at
    // the poles has no hole to cover.
    if (capEnds) {
        for (int end = 0; end < 2; ++end) {
            // End 0 is the lowest ring and faces down, end 1 the highest and faces up.
            int ring = end == 0 ? 0 : static_cast<int>(profile.size()) - 1;
            float y = profile[static_cast<size_t>(ring)].y;
            Vertex centre = At({0, y, 0}, {0.5f, 0.5f});
            for (int s = 0; s < segments; ++s)
                mesh.AddTriangle(centre, point(ring, s), point(ring, s + 1), {0, end == 0 ? -1.0f : 1.0f, 0});
        }
    }
    return mesh;
}

}  // namespace

MeshData PrimitiveMeshes::Build(engine::PrimitiveKind kind) {
    switch (kind) {
        case engine::PrimitiveKind::Plane: return Plane();
        case engine::PrimitiveKind::Cylinder: return Cylinder();
        case engine::PrimitiveKind::Sphere: return Sphere();
        case engine::PrimitiveKind::Capsule: return Capsule();
        case engine::PrimitiveKind::Box:
        // A custom mesh has no built-in shape, so it falls through to the box.
        case engine::PrimitiveKind::Mesh: break;
    }
    return Box();
}

MeshData PrimitiveMeshes::Box() {
    MeshData mesh;
    // Each face: its normal axis and two axes spanning it.
    const Vector3 axes[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& face : axes) {
        // Halving all three axes gives a cube from -0.5 to 0.5: the first face has its first
        // corner at (0.5, -0.5, -0.5).
        Vector3 n = face[0] * 0.5f, u = face[1] * 0.5f, v = face[2] * 0.5f;
        mesh.AddQuad(At(n - u - v, {0, 0}), At(n + u - v, {1, 0}), At(n + u + v, {1, 1}), At(n - u + v, {0, 1}), face[0]);
    }
    return mesh;
}

MeshData PrimitiveMeshes::Plane() {
    MeshData mesh;
    mesh.AddQuad(At({-0.5f, 0, -0.5f}, {0, 0}), At({0.5f, 0, -0.5f}, {1, 0}), At({0.5f, 0, 0.5f}, {1, 1}),
                 At({-0.5f, 0, 0.5f}, {0, 1}), Vector3::up());
    return mesh;
}

// Two profile points make a single straight band, so the caps have to close both ends.
MeshData PrimitiveMeshes::Cylinder(int segments) { return Revolve({{0.5f, -1}, {0.5f, 1}}, segments, true); }

MeshData PrimitiveMeshes::Sphere(int segments, int rings) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        // Runs from -90 to 90 degrees, pole to pole. With 10 rings the step is 18 degrees, and i =
        // 5 is the equator: radius 0.5, height 0. The ring count must be at least 1.
        float angle = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
    }
    return Revolve(profile, segments, false);
}

MeshData PrimitiveMeshes::Capsule(int segments, int rings) {
    std::vector<Vector2> profile;
    // Each cap gets half the rings, rounded down, so at least 2 are needed to avoid dividing by
    // zero below.
    int half = rings / 2;
    for (int i = 0; i <= half; ++i) {  // bottom cap, then the top cap lifted by one unit
        float angle = -kPi / 2 + kPi / 2 * static_cast<float>(i) / static_cast<float>(half);
        profile.push_back({0.5f * std::cos(angle), -0.5f + 0.5f * std::sin(angle)});
    }
    // Starts again at the full radius, 0.5 up, where the bottom cap stopped 0.5 down; the band
    // between these two points is the straight side. With 10 rings there are 12 points and 11
    // bands.
    for (int i = 0; i <= half; ++i) {
        float angle = kPi / 2 * static_cast<float>(i) / static_cast<float>(half);
        profile.push_back({0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    return Revolve(profile, segments, false);
}

MeshData PrimitiveMeshes::Terrain(const engine::TerrainData& data) {
    MeshData mesh;
    // Data that does not pass its own check gives an empty mesh, before any height is read.
    if (!data.valid()) return mesh;
    const bool tinted = data.tinted();
    // The ground is lit with the normals of its real slope at each corner, not per face, so
    // its relief shows as shading that runs smoothly over hills and into hollows.
    auto height = [&](int x, int z) { return data.HeightAt(std::clamp(x, 0, data.width), std::clamp(z, 0, data.depth)); };
    auto corner = [&](int x, int z) {
        Vertex v = At({static_cast<float>(x) * data.cellSize, data.HeightAt(x, z), static_cast<float>(z) * data.cellSize},
                      {static_cast<float>(x) / static_cast<float>(data.width), static_cast<float>(z) / static_cast<float>(data.depth)});
        // The slope comes from the heights on either side, across two cells. With cells of 1 and
        // heights rising by 1 per cell along x, this is (-2, 2, 0), leaning 45 degrees away from
        // the rise. Neighbour lookups are clamped so that border corners do not read outside the
        // grid.
        v.normal = Vector3{height(x - 1, z) - height(x + 1, z), 2 * data.cellSize, height(x, z - 1) - height(x, z + 1)}.normalized();
        if (tinted) v.color = data.tints[data.IndexOf(x, z)];
        return v;
    };
    // Two triangles per cell, with no shared vertices, take 6 entries.
    mesh.vertices.reserve(static_cast<size_t>(data.width) * static_cast<size_t>(data.depth) * 6);
    for (int z = 0; z < data.depth; ++z)
        for (int x = 0; x < data.width; ++x) {
            const Vertex a = corner(x, z), b = corner(x + 1, z), c = corner(x + 1, z + 1), d = corner(x, z + 1);
            // Remembers where this cell starts, so the loop below touches just the vertices added
            // for it.
            const size_t first = mesh.vertices.size();
            mesh.AddQuad(a, b, c, d, Vector3::up());
            // AddQuad gives each face its own normal; put the corners' back.
            for (size_t k = first; k < mesh.vertices.size(); ++k) {
                // Corners are matched by position because the builder may have swapped two of them
                // to fix the winding, so their order is not known here. Positions were copied
                // unchanged, which makes the exact comparison valid.
                Vertex& v = mesh.vertices[k];
                for (const Vertex* source : {&a, &b, &c, &d})
                    if (source->position == v.position) v.normal = source->normal;
            }
        }
    return mesh;
}

}  // namespace render
