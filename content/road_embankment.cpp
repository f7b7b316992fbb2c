#include "content/road_embankment.h"

#include "core/math/quaternion.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace game {

float RoadEmbankment::DistanceOutside(const VolumeData& road, float x, float z) {
    // Into the road's own axes: undo its yaw (which turns +z towards +x).
    const float yaw = road.yaw * engine::Quaternion::kDegToRad;
    const float dx = x - road.center.x, dz = z - road.center.z;
    const float localX = dx * std::cos(yaw) - dz * std::sin(yaw);
    const float localZ = dx * std::sin(yaw) + dz * std::cos(yaw);
    const float outX = std::max(0.0f, std::abs(localX) - road.size.x / 2);
    const float outZ = std::max(0.0f, std::abs(localZ) - road.size.z / 2);
    return std::sqrt(outX * outX + outZ * outZ);
}

bool RoadEmbankment::Covers(const VolumeData& road, float x, float z) {
    // Every point of the footprint lies within its half-diagonal of the centre; the margin is
    // far above the rounding of either test, so only points clearly off it are turned away.
    const float dx = x - road.center.x, dz = z - road.center.z;
    const float halfDiagonal = (road.size.x * road.size.x + road.size.z * road.size.z) / 4;
    if (dx * dx + dz * dz > halfDiagonal * 1.01f + 0.01f) return false;
    return DistanceOutside(road, x, z) <= 0;
}

void RoadEmbankment::Shape(TerrainData& terrain, const std::vector<VolumeData>& roads) {
    const float band = FlatBand(terrain);
    for (int iz = 0; iz < terrain.depth; ++iz) {
        for (int ix = 0; ix < terrain.width; ++ix) {
            float& height = terrain.heights[static_cast<size_t>(iz) * terrain.width + ix];
            const float x = terrain.origin.x + ix * terrain.cellSize, z = terrain.origin.z + iz * terrain.cellSize;
            std::optional<float> flat;  // the lowest band this sample lies in
            float fill = height;
            for (const VolumeData& road : roads) {
                const float surface = road.center.y + road.size.y / 2 - kTuck - terrain.origin.y;
                const float distance = DistanceOutside(road, x, z);
                if (distance <= band)
                    flat = std::min(flat.value_or(surface), surface);
                else
                    fill = std::max(fill, surface - kSlope * (distance - band));
            }
            height = flat ? *flat : fill;
        }
    }
}

}  // namespace game
