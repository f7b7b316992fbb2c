#pragma once

#include "render/mesh_data.h"

namespace engine {
class LineRenderer;
}

namespace render {

// A LineRenderer as a flat strip lying on the ground: facing up, as wide as the line
// (start to end width, by distance along it), coloured from start to end colour.
class LineRibbon {
public:
    // Raised this far over its points, so ground drawn at the same height never hides it.
    static constexpr float kLift = 0.02f;
    static MeshData Build(const engine::LineRenderer& line);
};

}  // namespace render
