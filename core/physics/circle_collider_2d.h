#pragma once

#include "core/physics/collider_2d.h"

namespace engine {

// A circle of `radius` around the offset, in the object's own units (an unevenly scaled
// object makes it an ellipse).
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vector2 point) const override;
};

}  // namespace engine
