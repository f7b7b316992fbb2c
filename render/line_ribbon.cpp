/*
 * Turns a line's points into a strip of quads. Build measures the distance along the path, derives
 * width, colour and uv at each point from it, and offsets the point to both sides by the direction
 * Across gives.
 */
#include "render/line_ribbon.h"

#include "core/graphics/line_renderer.h"

#include <vector>

namespace render {

using engine::Color;
using engine::Vector3;

namespace {

// The sideways direction on the ground across the path at a point: the average of the
// neighbouring segments' sideways directions, so corners join without gaps.
Vector3 Across(const std::vector<Vector3>& points, size_t i) {
    // Height is dropped first, so slopes do not tilt the strip. A path along +z, (0, 0, 1), gives
    // (1, 0, 0).
    auto side = [](Vector3 from, Vector3 to) {
        Vector3 d = to - from;
        d.y = 0;
        return Vector3{d.z, 0, -d.x}.normalized();  // right of the direction, on the ground
    };
    Vector3 sum;
    if (i > 0) sum += side(points[i - 1], points[i]);
    if (i + 1 < points.size()) sum += side(points[i], points[i + 1]);
    Vector3 across = sum.normalized();
    // The sides cancel out where the path doubles straight back; +x then stands in, so the strip
    // keeps its width.
    return across == Vector3::zero() ? Vector3::right() : across;
}

}  // namespace

MeshData LineRibbon::Build(const engine::LineRenderer& line) {
    MeshData mesh;
    std::vector<Vector3> points = line.WorldPositions();
    if (line.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return mesh;

    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    // Points that all coincide have no length; 1 avoids dividing by zero and leaves t at 0.
    float total = along.back() > 0 ? along.back() : 1;
    Color tint = line.material ? line.material->color : Color::white();
    auto edge = [&](size_t i, float sign) {
        // With points at distances 0, 3 and 4, the middle one has t = 0.75; widths from 1 to 2
        // make it 1.75 wide there.
        float t = along[i] / total;
        float width = line.startWidth + (line.endWidth - line.startWidth) * t;
        Color c = Color::Lerp(line.startColor, line.endColor, t);
        Vertex v;
        v.position = points[i] + Across(points, i) * (sign * width * 0.5f) + Vector3{0, kLift, 0};
        v.uv = {sign < 0 ? 0.0f : 1.0f, t};
        v.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        return v;
    };
    // Neighbouring quads compute the same two corners at their shared point, so they meet exactly.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        mesh.AddQuad(edge(i, -1), edge(i, 1), edge(i + 1, 1), edge(i + 1, -1), Vector3::up());
    return mesh;
}

}  // namespace render
