#pragma once

#include "content/environment_data.h"
#include "content/world_data.h"
#include "core/math/color.h"

#include <vector>

namespace game {

// The colours the ground's texture is tinted with, one per height sample: lusher grass in the
// hollows, drier grass on the rises, bare earth on steep slopes and sand at the water's edge.
// Each is a factor on the ground material's own colour `base`.
class TerrainTint {
public:
    static constexpr float kShoreReach = 5.0f;   // metres of sand beside the water
    static constexpr float kShoreRise = 0.9f;    // ... up to this height over the water's surface

    static std::vector<engine::Color> Of(const TerrainData& terrain, const std::vector<VolumeData>& water,
                                         engine::Color base);
};

}  // namespace game
