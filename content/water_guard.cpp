/*
 * Lines the shores near roads with striped posts. Posts walks the outline of each water volume, a
 * little outside it, and keeps the points that pass the road and water tests. Raise takes those
 * points, stacks three coloured boxes on each and gathers the boxes into one builder per map
 * square. A builder that yields a mesh becomes one object at its square's centre.
 */
#include "content/water_guard.h"

#include "content/mesh_builder.h"
#include "content/road_embankment.h"
#include "content/world_layers.h"
#include "content/world_materials.h"
#include "content/world_parts.h"
#include "core/scene/game_object.h"
#include "core/math/quaternion.h"
#include "core/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace game {

using engine::Vector3;

namespace {

float NearestRoad(const EnvironmentData& data, Vector3 p) {
    // With no roads the result stays at 1e9, far beyond kRoadReach, so Posts keeps nothing.
    float nearest = 1e9f;
    for (const VolumeData& road : data.roads) nearest = std::min(nearest, RoadEmbankment::DistanceOutside(road, p.x, p.z));
    return nearest;
}

bool InOtherWater(const EnvironmentData& data, Vector3 p) {
    for (const VolumeData& water : data.water)
        if (RoadEmbankment::Covers(water, p.x, p.z)) return true;
    return false;
}

}  // namespace

std::vector<Vector3> WaterGuard::Posts(const EnvironmentData& data) {
    std::vector<Vector3> posts;
    for (const VolumeData& water : data.water) {
        const engine::Quaternion turn = engine::Quaternion::Euler(0, water.yaw, 0);
        const float hx = water.size.x / 2 + kOffset, hz = water.size.z / 2 + kOffset;
        const Vector3 corners[] = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
        for (int side = 0; side < 4; ++side) {
            const Vector3 from = corners[side], to = corners[(side + 1) % 4];
            // Rounding to whole steps spreads the posts evenly over the side: water 10 m wide
            // gives a side of 12 m, and 12 / 2.5 = 4.8 becomes 5 steps of 2.4 m. At least one step
            // keeps the division below from being by zero.
            const int steps = std::max(1, static_cast<int>(std::round((to - from).magnitude() / kSpacing)));
            // Stops short of the end corner, which the next side starts with, so a corner is not
            // visited twice.
            for (int k = 0; k < steps; ++k) {
                const Vector3 local = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
                Vector3 p = Vector3{water.center.x, 0, water.center.z} + turn * local;
                const float road = NearestRoad(data, p);
                if (road > kRoadReach || road < kClearOfRoad || InOtherWater(data, p)) continue;
                p.y = data.terrain.SurfaceAt(p.x, p.z);
                posts.push_back(p);
            }
        }
    }
    return posts;
}

void WaterGuard::Raise(engine::Transform* parent, const EnvironmentData& data) {
    const auto red = WorldMaterials::Get("Prop/Barrel");
    const auto white = WorldMaterials::Get("LaneMarking");
    // Bands from the foot up: red, white, red, the colours of a road's warning posts.
    const struct {
        float from, to;
        const std::shared_ptr<engine::Material>* material;
    } bands[] = {{0.0f, 0.45f, &red}, {0.45f, 0.75f, &white}, {0.75f, 1.0f, &red}};
    std::map<std::pair<int, int>, std::pair<Vector3, MeshBuilder>> pieces;
    for (const Vector3& post : Posts(data)) {
        // Rounds down, not towards zero: x = -10 belongs to column -1, centred on -20. A bare cast
        // would put it in column 0 together with x = 10.
        const int column = static_cast<int>(std::floor(post.x / kPieceSize));
        const int row = static_cast<int>(std::floor(post.z / kPieceSize));
        auto& [centre, builder] = pieces[{column, row}];
        // Set again for each post, so the centre ends up at the height of the last post in the
        // square.
        centre = {(static_cast<float>(column) + 0.5f) * kPieceSize, post.y, (static_cast<float>(row) + 0.5f) * kPieceSize};
        for (const auto& band : bands) {
            const float from = band.from * kHeight, to = band.to * kHeight;
            // The foot reaches a little into the ground, so a post on a slope does not float.
            const float bottom = band.from == 0 ? -0.3f : from;
            builder.Box(*band.material, post + Vector3{0, (bottom + to) / 2, 0}, {0.09f, (to - bottom) / 2, 0.09f}, 0);
        }
    }
    for (const auto& [cell, piece] : pieces)
        if (auto mesh = piece.second.Build(piece.first))
            WorldParts::MadeMesh(parent, "WaterGuard", std::move(mesh), WorldLayers::Props)->transform()->SetPosition(piece.first);
}

}  // namespace game
