#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/graphics/material.h"
#include "core/graphics/terrain_data.h"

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
