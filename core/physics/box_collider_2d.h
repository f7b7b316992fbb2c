#pragma once

#include "core/physics/collider_2d.h"

namespace engine {

// A rectangle of `size` around the offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    bool OverlapPoint(Vector2 point) const override;
};

}  // namespace engine
