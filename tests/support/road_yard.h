#pragma once

#include "core/navigation/nav_mesh_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine::testing {

// A road slab whose top is at height y.
inline void AddSlab(NavMeshSource& source, float x, float z, float width, float length, float yaw = 0, float y = 0) {
    ASSERT_TRUE(source.AddBox({x, y - 0.25f, z}, {width, 0.5f, length}, yaw));
}

// A 40 m square yard with a 10 m block in its middle, and a 10 m island 20 m east of it.
inline NavMeshSource YardWithIsland() {
    NavMeshSource source;
    AddSlab(source, 0, 0, 40, 40);
    source.AddObstacle({0, 1, 0}, {10, 2, 10});
    AddSlab(source, 45, 0, 10, 10);
    return source;
}

// Corner snapping and voxel quantisation move points by a few cells.
inline constexpr float kCornerTolerance = 0.5f;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kCornerTolerance) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

inline bool InsideBlock(const Vector3& p, float margin) {
    return std::abs(p.x) < 5 + margin && std::abs(p.z) < 5 + margin;
}

// Not only the corners: a stretch between two of them may cut through the block.
inline bool RouteCrossesBlock(const std::vector<Vector3>& corners) {
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        for (float t = 0; t <= 1; t += 0.01f)
            if (InsideBlock(Vector3::Lerp(corners[i], corners[i + 1], t), 0)) return true;
    return false;
}

}  // namespace engine::testing
