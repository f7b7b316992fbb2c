#pragma once

#include "content/environment_data.h"
#include "content/world_data.h"

#include <vector>

namespace game {

// Shapes the ground so every road can be driven onto from the grass beside it: under and
// just around a road the ground sits a little below the road's top (never through it), and
// beyond that it slopes down to where it was. Without this a road slab stands as a kerb of
// up to a metre, higher than a bus's underside, and a bus that left the road cannot get back.
class RoadEmbankment {
public:
    // How far below the road's top the ground meets its edge: hidden under the slab, and a
    // step no wheel notices.
    static constexpr float kTuck = 0.05f;
    // Rise per metre of the slope beyond the flat band: gentle enough for a loaded bus.
    static constexpr float kSlope = 0.3f;

    // Reshapes `terrain.heights` for `roads`; ground above a road's band is cut down to it,
    // ground below the slope is filled up to it, ground elsewhere keeps its height.
    static void Shape(TerrainData& terrain, const std::vector<VolumeData>& roads);
    // Metres beyond a road's footprint kept flat: one and a half cells, so every triangle of
    // the height field that reaches under the road's edge has all its corners at the band.
    static float FlatBand(const TerrainData& terrain) { return terrain.cellSize * 1.5f; }
    // Horizontal distance from (x, z) to the road's footprint; 0 on it.
    static float DistanceOutside(const VolumeData& road, float x, float z);
    // Whether (x, z) is on the road's footprint (DistanceOutside is 0), the same answer,
    // with the points far from it turned away without turning into the road's axes.
    static bool Covers(const VolumeData& road, float x, float z);
};

}  // namespace game
