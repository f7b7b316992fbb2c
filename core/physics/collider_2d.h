#pragma once

#include "core/scene/listed_behaviour.h"
#include "core/math/vector2.h"

namespace engine {

// A flat shape in the x-y plane of its object, for point tests (Physics2D). Listed while
// enabled on an active object, so only those are found.
class Collider2D : public ListedBehaviour<Collider2D> {
public:
    Vector2 offset;  // of the shape's centre, in the object's own units

    // Whether the world point (x, y) lies in the shape, edges included.
    virtual bool OverlapPoint(Vector2 point) const = 0;

protected:
    // The world point in the object's own x-y plane, relative to the shape's centre.
    Vector2 ToShape(Vector2 point) const;
};

}  // namespace engine
