/*
 * Turns a view-projection matrix into six inward-facing planes and tests spheres against them.
 */
#include "render/frustum.h"

#include <array>
#include <cmath>

namespace render {

Frustum::Frustum(const Matrix4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const auto w = row(3);
    int next = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            // With the identity matrix, axis 0 and sign +1 give normal (1,0,0) and offset 1, which
            // keeps x >= -1.
            engine::Vector3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float offset = w[3] + sign * a[3];
            const float length = normal.magnitude();
            if (length > 0) {
                normal = normal / length;
                // The offset shrinks with the normal, so Sees gets a true distance to compare with
                // the radius.
                offset /= length;
            }
            planes_[next++] = {normal, offset};
        }
    }
}

bool Frustum::Sees(const engine::Vector3& centre, float radius) const {
    for (const Plane& plane : planes_)
        if (engine::Vector3::Dot(plane.normal, centre) + plane.offset < -radius) return false;
    return true;
}

}  // namespace render
