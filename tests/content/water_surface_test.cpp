#include "content/water_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// A lake 20 m across whose floor rises from 3 m deep in the west to above the surface in the east.
TEST(WaterSurface, FoamsWhereTheGroundComesUpToTheSurface) {
    TerrainData ground;
    ground.origin = {-12, -3, -12};
    ground.width = ground.depth = 13;
    ground.cellSize = 2;
    for (int z = 0; z < 13; ++z)
        for (int x = 0; x < 13; ++x) ground.heights.push_back(0.3f * static_cast<float>(x));
    const VolumeData lake{"Lake", {0, -1, 0}, {20, 2, 20}};  // surface at 0
    const auto mesh = WaterSurface::Grid(lake, &ground, nullptr);
    ASSERT_EQ(mesh->parts.size(), 1u);
    const auto& vertices = mesh->parts[0].vertices;
    ASSERT_EQ(vertices.size(), 10u * 10u * 6u);  // 2 m cells
    float westFoam = 0, eastFoam = 1;
    for (const auto& v : vertices) {
        EXPECT_FLOAT_EQ(v.position.y, 1);  // on the box's top, in its own space
        if (v.position.x <= -9.9f) westFoam = std::max(westFoam, v.uv.x);
        if (v.position.x >= 9.9f) eastFoam = std::min(eastFoam, v.uv.x);
    }
    EXPECT_EQ(westFoam, 0) << "deep water is clear";
    EXPECT_EQ(eastFoam, 1) << "the shore foams";
    // Every face looks up, where it is seen from.
    for (size_t k = 0; k < vertices.size(); k += 3)
        EXPECT_GT(engine::Vector3::Cross(vertices[k + 1].position - vertices[k].position,
                                         vertices[k + 2].position - vertices[k].position).y, 0);
    // The rim is held still by the waves, the rest swells.
    for (const auto& v : vertices) {
        const bool rim = std::max(std::abs(v.position.x), std::abs(v.position.z)) >= 9.9f;
        EXPECT_EQ(v.uv.y, rim ? 1.0f : 0.0f) << v.position.x << ", " << v.position.z;
    }
    // Without the ground there is no foam at all.
    const auto clear = WaterSurface::Grid(lake, nullptr, nullptr);
    for (const auto& v : clear->parts[0].vertices) EXPECT_EQ(v.uv.x, 0);
}

}  // namespace
}  // namespace game
