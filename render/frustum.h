#pragma once

#include "core/math/vector3.h"
#include "render/matrix4.h"

namespace render {

// The six planes of what a camera's view-projection shows, for skipping what lies outside.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool Sees(const engine::Vector3& centre, float radius) const;

private:
    struct Plane {
        engine::Vector3 normal;  // unit, pointing inside
        float offset;
    };
    Plane planes_[6];
};

}  // namespace render
