#pragma once

#include "core/math/vector3.h"

#include <vector>

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A route on a NavMesh: the corners to drive through, start first and destination (or the
// closest reachable point to it) last.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void Clear() {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
    }
};

}  // namespace engine
