#pragma once

#include "core/listed_behaviour.h"
#include "core/material.h"
#include "core/terrain_data.h"

#include <memory>

namespace engine {

// Ground shaped by a height grid. Replace `data` (rather than editing it in place) so the
// renderer notices the new shape.
class Terrain : public ListedBehaviour<Terrain> {
public:
    std::shared_ptr<const TerrainData> data;
    std::shared_ptr<Material> material;
};

}  // namespace engine
