/*
 * Computes a colour factor per height sample in layers: grass by height against the mean, then
 * bare earth by slope, then sand near water. The order decides what wins, so sand covers earth on
 * a steep bank. The result keeps the row order of the heights, which must hold width times depth
 * samples.
 */
#include "content/terrain_tint.h"

#include "content/road_embankment.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game {

using engine::Color;

namespace {

constexpr Color kLush{0.34f, 0.52f, 0.25f, 1};
constexpr Color kDeepLush{0.27f, 0.43f, 0.21f, 1};
constexpr Color kDry{0.58f, 0.60f, 0.32f, 1};
constexpr Color kEarth{0.52f, 0.42f, 0.29f, 1};
constexpr Color kSand{0.88f, 0.80f, 0.58f, 1};
constexpr Color kWetSand{0.55f, 0.52f, 0.40f, 1};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
// Eases from 0 at `from` to 1 at `to`, flat at both ends. The two must differ, as their difference
// is the divisor.
float Smooth(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::vector<Color> TerrainTint::Of(const TerrainData& terrain, const std::vector<VolumeData>& water, Color base) {
    const size_t count = terrain.heights.size();
    if (count == 0 || terrain.width < 2 || terrain.depth < 2) return {};
    const float mean = std::accumulate(terrain.heights.begin(), terrain.heights.end(), 0.0f) / static_cast<float>(count);
    // Clamping lets the slope below ask for neighbours past the border without reading outside the
    // array.
    auto height = [&](int x, int z) {
        return terrain.heights[static_cast<size_t>(std::clamp(z, 0, terrain.depth - 1)) * terrain.width +
                               std::clamp(x, 0, terrain.width - 1)];
    };
    std::vector<Color> tints(count);
    for (int z = 0; z < terrain.depth; ++z)
        for (int x = 0; x < terrain.width; ++x) {
            const float h = height(x, z);
            Color c = h >= mean ? Mix(kLush, kDry, Smooth(0, 2.5f, h - mean)) : Mix(kLush, kDeepLush, Smooth(0, 2.5f, mean - h));
            const float gx = (height(x + 1, z) - height(x - 1, z)) / (2 * terrain.cellSize);
            const float gz = (height(x, z + 1) - height(x, z - 1)) / (2 * terrain.cellSize);
            // Slopes up to 0.2 stay grass, 0.375 is half earth, and 0.55 or more is all earth.
            c = Mix(c, kEarth, Smooth(0.2f, 0.55f, std::sqrt(gx * gx + gz * gz)));
            const float wx = terrain.origin.x + x * terrain.cellSize, wz = terrain.origin.z + z * terrain.cellSize;
            const float world = terrain.origin.y + h;
            for (const VolumeData& volume : water) {
                const float surface = volume.center.y + volume.size.y / 2;
                const float away = RoadEmbankment::DistanceOutside(volume, wx, wz);
                if (away > kShoreReach || world > surface + kShoreRise) continue;
                // Distance and rise must both allow sand: 3.75 metres away and 0.72 above the
                // surface give 0.5 * 0.5 = 0.25.
                const float sand = (1 - Smooth(kShoreReach * 0.5f, kShoreReach, away)) *
                                   (1 - Smooth(kShoreRise * 0.6f, kShoreRise, world - surface));
                c = Mix(c, world < surface ? kWetSand : kSand, sand);
            }
            // Dividing by the material's colour makes the product of the two come out as `c`, so
            // no channel of `base` may be 0.
            tints[static_cast<size_t>(z) * terrain.width + x] = {c.r / base.r, c.g / base.g, c.b / base.b, 1};
        }
    return tints;
}

}  // namespace game
