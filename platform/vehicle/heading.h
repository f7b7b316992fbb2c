#pragma once

#include "core/scene/transform.h"

#include <cmath>

namespace platform {

// Compass heading of a rotation in degrees about world up (0 along +z, 90 along +x). A body
// pointing straight up or down still has one: the way its roof (or floor) faces.
inline float HeadingDegrees(const engine::Quaternion& rotation) {
    engine::Vector3 flat = rotation * engine::Vector3::forward();
    if (flat.x * flat.x + flat.z * flat.z < 1e-6f) flat = rotation * engine::Vector3::up() * (flat.y < 0 ? 1.0f : -1.0f);
    return std::atan2(flat.x, flat.z) * engine::Quaternion::kRadToDeg;
}

inline float HeadingDegrees(const engine::Transform& transform) { return HeadingDegrees(transform.rotation()); }

}  // namespace platform
