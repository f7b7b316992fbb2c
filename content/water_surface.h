#pragma once

#include "content/environment_data.h"
#include "content/world_data.h"
#include "core/graphics/material.h"
#include "core/graphics/mesh.h"

#include <memory>

namespace game {

// The top of a body of water as a grid of small cells, whose corners the water shader lifts
// and lowers in waves. Each corner's first texture coordinate says how much foam it carries:
// full where the ground beneath comes up to the surface, none over deep water; the second is
// 1 on the grid's rim, which the waves leave still.
class WaterSurface {
public:
    static constexpr float kCell = 2.0f;       // metres; waves need corners closer than their length
    static constexpr float kFoamDepth = 1.2f;  // water shallower than this froths at the shore

    // For `volume`, in its own space (centred on its origin, the surface on top of the box);
    // without `ground` there is no foam.
    static std::shared_ptr<engine::Mesh> Grid(const VolumeData& volume, const TerrainData* ground,
                                              std::shared_ptr<engine::Material> material);
};

}  // namespace game
