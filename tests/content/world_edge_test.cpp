#include "content/world_edge.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

EnvironmentData Square(float rise) {
    EnvironmentData data;
    data.terrain.origin = {-60, -1, -60};
    data.terrain.width = data.terrain.depth = 31;
    data.terrain.cellSize = 4;
    for (int z = 0; z < 31; ++z)
        for (int x = 0; x < 31; ++x) data.terrain.heights.push_back(rise * static_cast<float>(x));
    data.boundary = {"Boundary", {0, 10, 0}, {80, 40, 80}};
    return data;
}

TEST(WorldEdge, PostsStandRoundTheBoundaryOnTheGround) {
    const EnvironmentData data = Square(0.1f);  // rising to +x
    const auto posts = WorldEdge::Around(data, 4, 0);
    ASSERT_EQ(posts.size(), 80u);  // 320 m round, one every 4 m
    for (const auto& post : posts) {
        const bool onSide = std::fabs(std::fabs(post.position.x) - 40) < 1e-3f || std::fabs(std::fabs(post.position.z) - 40) < 1e-3f;
        EXPECT_TRUE(onSide) << post.position.x << ", " << post.position.z;
        EXPECT_NEAR(post.position.y, data.terrain.SurfaceAt(post.position.x, post.position.z), 1e-4f);
        // Outward points away from the middle.
        EXPECT_GT(post.outward.x * post.position.x + post.outward.z * post.position.z, 0);
    }
    // The ground rises to +x, and the posts with it.
    EXPECT_NEAR(data.terrain.SurfaceAt(40, 0) - data.terrain.SurfaceAt(-40, 0), 2.0f, 1e-4f);
}

TEST(WorldEdge, NoneStandInWater) {
    EnvironmentData data = Square(0);
    data.water.push_back({"Sea", {0, 0, -50}, {200, 2, 30}});  // over the whole south side
    const auto posts = WorldEdge::Around(data, 4, 6);
    ASSERT_FALSE(posts.empty());
    for (const auto& post : posts) EXPECT_GT(post.position.z, -35) << "a post in the sea";
}

class WorldEdgePieces : public engine::testing::EngineTest {};

TEST_F(WorldEdgePieces, HoldAllOfTheEdgeEachRoundItsOwnCentre) {
    const EnvironmentData data = Square(0.1f);
    MeshBuilder whole;
    WorldEdge::Add(whole, data);
    ASSERT_FALSE(whole.empty());
    const auto pieces = WorldEdge::Pieces(data);
    ASSERT_GE(pieces.size(), 8u);  // 80 m sides in 40 m squares
    size_t triangles = 0;
    for (const auto& piece : pieces) {
        triangles += piece.builder.triangleCount();
        // Taken relative to its centre, a piece reaches no further than its square and a rail.
        const auto mesh = piece.builder.Build(piece.centre);
        ASSERT_TRUE(mesh);
        for (const auto& part : mesh->parts)
            for (const auto& vertex : part.vertices) {
                EXPECT_LE(std::fabs(vertex.position.x), WorldEdge::kPieceSize / 2 + WorldEdge::kPostSpacing);
                EXPECT_LE(std::fabs(vertex.position.z), WorldEdge::kPieceSize / 2 + WorldEdge::kPostSpacing);
            }
    }
    EXPECT_EQ(triangles, whole.triangleCount());
}

}  // namespace
}  // namespace game
