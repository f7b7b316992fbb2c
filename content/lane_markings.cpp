/*
 * Paints a road's centre line as flat quads along the slab's longer side. Along works out how many
 * whole dashes fit, centres the row, drops those the caller leaves out and turns each of the
 * others into two triangles facing up. If no dash remains, it returns null instead of an empty
 * mesh.
 */
#include "content/lane_markings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>

namespace game {

using engine::Vector3;

std::shared_ptr<engine::Mesh> LaneMarkings::Along(Vector3 size, std::shared_ptr<engine::Material> paint, const LeaveOut& leaveOut) {
    const bool alongZ = size.z >= size.x;
    const float length = alongZ ? size.z : size.x;
    const float width = alongZ ? size.x : size.z;
    if (width < kMinRoadWidth || length < kDash) return nullptr;
    engine::Mesh::Part part;
    part.material = std::move(paint);
    const float y = size.y / 2 + kLift;
    // Corner of the paint at (along, across) in the road's own axes.
    auto corner = [&](float along, float across) {
        engine::Mesh::Vertex v;
        // Negating `across` on roads along x makes this a turn, not a mirror image, of the z case.
        v.position = alongZ ? Vector3{across, y, along} : Vector3{along, y, -across};
        v.normal = Vector3::up();
        return v;
    };
    // Dashes centred on the slab, whole ones only.
    const int dashes = static_cast<int>(std::floor((length + kGap) / (kDash + kGap)));
    const float start = -(static_cast<float>(dashes) * (kDash + kGap) - kGap) / 2;
    for (int k = 0; k < dashes; ++k) {
        const float from = start + static_cast<float>(k) * (kDash + kGap), to = from + kDash;
        if (leaveOut && leaveOut(corner(from, 0).position, corner(to, 0).position)) continue;
        const auto a = corner(from, -kWidth / 2), b = corner(to, -kWidth / 2), c = corner(to, kWidth / 2),
                   d = corner(from, kWidth / 2);
        // Faces point where their corners' cross product does: up.
        for (const auto& [p, q, r] : {std::tuple{a, b, c}, std::tuple{a, c, d}}) {
            // Swapping the last two corners reverses a triangle that would face down.
            const bool up = Vector3::Cross(q.position - p.position, r.position - p.position).y > 0;
            part.vertices.insert(part.vertices.end(), up ? std::initializer_list<engine::Mesh::Vertex>{p, q, r}
                                                         : std::initializer_list<engine::Mesh::Vertex>{p, r, q});
        }
    }
    if (part.vertices.empty()) return nullptr;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->parts.push_back(std::move(part));
    return mesh;
}

}  // namespace game
