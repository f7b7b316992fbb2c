#pragma once

#include "core/math/vector2.h"

#include <cstdint>

namespace engine {

class Collider2D;

// Point tests against the enabled 2D colliders of the loaded scenes.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // The collider containing the world point whose object's layer is in `layerMask`; of
    // several, the last in hierarchy order (the one drawn on top). Null when none.
    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
};

}  // namespace engine
