/*
 * Exercises NavMesh from building to querying. Geometry goes into a NavMeshSource, NavMesh::Build
 * turns it into a mesh or into a null pointer with a reason, and CalculatePath and SamplePosition
 * are then asked about known points. The fixture's tests share one mesh of a yard with a block in
 * its middle and an island out of reach, while the build tests make small meshes of their own. The
 * last two tests query from one or more threads and compare the answers with ones taken
 * beforehand.
 */
#include "core/navigation/nav_mesh.h"

#include "core/system/logger.h"
#include "tests/support/road_yard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace engine {
namespace {

using testing::AddSlab;
using testing::ExpectNear;
using testing::InsideBlock;
using testing::YardWithIsland;

class NavMeshTest : public ::testing::Test {
protected:
    // Runs once before the fixture's first test, so one build serves the whole suite. That works
    // because the tests only query yard_; a test that replaced it would change what later ones
    // see.
    static void SetUpTestSuite() {
        std::string error;
        yard_ = NavMesh::Build(YardWithIsland(), NavMeshBuildSettings{}, &error);
        ASSERT_NE(yard_, nullptr) << error;
    }
    static void TearDownTestSuite() { yard_.reset(); }

    static std::shared_ptr<NavMesh> yard_;
};
std::shared_ptr<NavMesh> NavMeshTest::yard_;

TEST_F(NavMeshTest, RouteAcrossTheYardGoesAroundTheBlock) {
    const Vector3 start{-15, 0, 0}, end{15, 0, 0};
    std::vector<Vector3> corners;
    ASSERT_EQ(yard_->CalculatePath(start, end, corners), NavMeshPathStatus::PathComplete);
    // The straight line between the two points runs through the block at the origin, so a complete
    // route needs the start, the end and at least one bend between them.
    ASSERT_GE(corners.size(), 3u);
    ExpectNear(corners.front(), start);
    ExpectNear(corners.back(), end);
    for (const Vector3& corner : corners) EXPECT_FALSE(InsideBlock(corner, 0.5f)) << corner.x << ", " << corner.z;
    EXPECT_FALSE(testing::RouteCrossesBlock(corners));
}

TEST_F(NavMeshTest, DestinationDecidesWhichSideOfTheBlockTheRouteTakes) {
    struct Case {
        Vector3 end;
        float side;  // sign of z the corners between start and end must have
    };
    std::vector<std::vector<Vector3>> routes;
    for (const Case& c : {Case{{15, 0, 10}, 1}, Case{{15, 0, -10}, -1}}) {
        std::vector<Vector3> corners;
        ASSERT_EQ(yard_->CalculatePath({-15, 0, 0}, c.end, corners), NavMeshPathStatus::PathComplete);
        ASSERT_GE(corners.size(), 3u);
        ExpectNear(corners.back(), c.end);
        // Skips the start and end, which need not lie beside the block. Multiplying by side lets
        // one comparison serve both directions: with side -1, a corner at z -7 gives 7 and passes,
        // while one at z 7 gives -7 and fails.
        for (size_t i = 1; i + 1 < corners.size(); ++i) EXPECT_GT(corners[i].z * c.side, 5) << "corner " << i;
        routes.push_back(corners);
    }
    EXPECT_NE(routes[0], routes[1]);
}

TEST_F(NavMeshTest, IslandDestinationGivesPartialRouteToTheNearestReachablePoint) {
    NavMeshPath path;
    // This overload returns true for a partial route as well, so a caller that needs to arrive
    // must look at the status too.
    ASSERT_TRUE(yard_->CalculatePath({-15, 0, 0}, {45, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.corners.size(), 2u);
    ExpectNear(path.corners.front(), {-15, 0, 0});
    // The yard's east kerb, less the vehicle's radius, is the closest it gets to the island.
    EXPECT_GT(path.corners.back().x, 17);
    EXPECT_LT(path.corners.back().x, 20);
    EXPECT_LT(std::abs(path.corners.back().z), 2);
}

TEST_F(NavMeshTest, EndsWithNoMeshNearThemGiveNoRoute) {
    struct Case {
        const char* name;
        Vector3 start, end;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // No mesh close to either end makes the route invalid, unlike the island, which has mesh under
    // it and gives a partial route.
    for (const Case& c : {Case{"start beyond every slab", {0, 0, 100}, {15, 0, 0}},
                          Case{"start in the middle of the block", {0, 0, 0}, {15, 0, 0}},
                          Case{"start high above the yard", {-15, 30, 0}, {15, 0, 0}},
                          Case{"start between yard and island", {30, 0, 0}, {15, 0, 0}},
                          Case{"end beyond every slab", {-15, 0, 0}, {0, 0, -100}},
                          Case{"start not a number", {nan, 0, 0}, {15, 0, 0}}}) {
        // Both outputs start with stale contents, and path even with a status of PathComplete, so
        // the checks show that a failed query overwrites them rather than leaving old values for
        // the caller to follow.
        std::vector<Vector3> corners{{1, 2, 3}};
        EXPECT_EQ(yard_->CalculatePath(c.start, c.end, corners), NavMeshPathStatus::PathInvalid) << c.name;
        EXPECT_TRUE(corners.empty()) << c.name;
        NavMeshPath path{NavMeshPathStatus::PathComplete, {{1, 2, 3}}};
        EXPECT_FALSE(yard_->CalculatePath(c.start, c.end, path)) << c.name;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.name;
        EXPECT_TRUE(path.corners.empty()) << c.name;
    }
}

TEST_F(NavMeshTest, SamplePositionFindsTheSurfaceWithinTheDistanceOnly) {
    Vector3 hit;
    ASSERT_TRUE(yard_->SamplePosition({-15, 1.5f, 3}, 2, hit));
    ExpectNear(hit, {-15, 0, 3});

    EXPECT_FALSE(yard_->SamplePosition({0, 0, 0}, 2, hit)) << "the block's middle is 6 m from any road";
    ASSERT_TRUE(yard_->SamplePosition({0, 0, 0}, 8, hit));
    EXPECT_LE(Vector3::Distance(hit, {0, 0, 0}), 8);
    EXPECT_FALSE(InsideBlock(hit, 0.5f));

    EXPECT_FALSE(yard_->SamplePosition({0, 0, 100}, 5, hit));
    EXPECT_FALSE(yard_->SamplePosition({-15, 0, 3}, 0, hit));
}

TEST(NavMeshBuild, YawedSlabsFormAnLThatRoutesRoundItsInnerCorner) {
    NavMeshSource source;
    // The arguments are centre x, centre z, width, length and an optional yaw in degrees: length
    // 48 about z 20 spans z from -4 to 44. The slabs overlap where x is in [-4, 4] and z in [36,
    // 44], which joins them.
    AddSlab(source, 0, 20, 8, 48);       // along z, x in [-4, 4], z in [-4, 44]
    AddSlab(source, 20, 40, 8, 48, 90);  // turned to run along x, z in [36, 44]
    std::string error;
    auto mesh = NavMesh::Build(source, NavMeshBuildSettings{}, &error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_GT(mesh->PolygonCount(), 0);
    // The vehicle's radius stays clear of every kerb.
    ExpectNear({mesh->BoundsMin().x, 0, mesh->BoundsMin().z}, {-3, 0, -3}, 0.7f);
    ExpectNear({mesh->BoundsMax().x, 0, mesh->BoundsMax().z}, {43, 0, 43}, 0.7f);

    std::vector<Vector3> corners;
    ASSERT_EQ(mesh->CalculatePath({0, 0, 0}, {40, 0, 40}, corners), NavMeshPathStatus::PathComplete);
    // A straight line would leave the road, since its midpoint (20, 20) is on neither leg, so
    // there must be a bend.
    ASSERT_GE(corners.size(), 3u);
    ExpectNear(corners.front(), {0, 0, 0});
    ExpectNear(corners.back(), {40, 0, 40});
    for (const Vector3& c : corners) {
        bool onLeg = (std::abs(c.x) < 4 && c.z > -4 && c.z < 44) || (c.x > -4 && c.x < 44 && std::abs(c.z - 40) < 4);
        EXPECT_TRUE(onLeg) << c.x << ", " << c.z;
    }
    // The turn hugs the inner kerb corner at (4, 36) but keeps the vehicle's radius off it.
    float offCorner = Vector3::Distance({corners[1].x, 0, corners[1].z}, {4, 0, 36});
    // corners[1] is the first bend after the start, measured on the ground plane. A bend at (3,
    // 37) is about 1.41 m off and passes, while one on the kerb corner itself is 0 m off and
    // fails.
    EXPECT_GT(offCorner, 1.0f);
    EXPECT_LT(offCorner, 2.0f);
}

TEST(NavMeshBuild, OverheadBoxBlocksTheRoadOnlyWhenTheVehicleCannotPassUnder) {
    struct Case {
        const char* name;
        float bottom;  // of a 2 m deep box spanning the road, above the road surface
        NavMeshPathStatus expected;
    };
    for (const Case& c : {Case{"box resting on the road", 0, NavMeshPathStatus::PathPartial},
                          Case{"gantry lower than the bus", 2, NavMeshPathStatus::PathPartial},
                          Case{"bridge higher than the bus", 3.5f, NavMeshPathStatus::PathComplete}}) {
        NavMeshSource source;
        AddSlab(source, 0, 0, 8, 40);
        // AddObstacle takes the box's centre and full size, so a height of 2 puts the centre 1 m
        // above the bottom: bottom 3.5 gives a box from 3.5 to 5.5. At 12 m wide it overhangs the
        // 8 m road on both sides and leaves no way round.
        source.AddObstacle({0, c.bottom + 1, 0}, {12, 2, 2});
        auto mesh = NavMesh::Build(source, NavMeshBuildSettings{});
        ASSERT_NE(mesh, nullptr) << c.name;
        std::vector<Vector3> corners;
        EXPECT_EQ(mesh->CalculatePath({0, 0, -15}, {0, 0, 15}, corners), c.expected) << c.name;
    }
}

TEST(NavMeshBuild, UnusableSourcesOrSettingsGiveNoMeshAndSayWhy) {
    NavMeshSource slab;
    AddSlab(slab, 0, 0, 20, 20);
    NavMeshSource narrow;  // narrower than the bus once its radius is kept from both kerbs
    AddSlab(narrow, 0, 0, 1.5f, 20);
    NavMeshSource steep;  // a 60 degree ramp
    steep.AddQuad({-5, 0, 0}, {-5, 17.3f, 10}, {5, 17.3f, 10}, {5, 0, 0});
    NavMeshSource facingDown;
    // Well-formed triangles are accepted here whichever way they face. The first one's edges (10,
    // 0, 0) and (0, 0, 10) have a cross product of (0, -100, 0), which points down, so it is Build
    // that finds nothing to drive on.
    ASSERT_TRUE(facingDown.AddTriangles({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}}, {0, 1, 2, 1, 3, 2}));
    NavMeshBuildSettings flatCells;
    flatCells.cellSize = 0;
    NavMeshBuildSettings nanSlope;
    nanSlope.agentMaxSlope = std::numeric_limits<float>::quiet_NaN();
    NavMeshBuildSettings hugeGrid;
    hugeGrid.cellSize = 0.001f;

    struct Case {
        const char* name;
        const NavMeshSource& source;
        NavMeshBuildSettings settings;
        const char* why;
    };
    for (const Case& c : {Case{"empty source", NavMeshSource{}, {}, "no triangles"},
                          Case{"zero cell size", slab, flatCells, "cell size"},
                          Case{"slope not a number", slab, nanSlope, "slope"},
                          Case{"grid too large for one tile", slab, hugeGrid, "cells"},
                          Case{"road narrower than the bus", narrow, {}, "no drivable surface"},
                          Case{"ramp too steep", steep, {}, "no drivable surface"},
                          Case{"triangles facing down", facingDown, {}, "no drivable surface"}}) {
        // The capture and the error string are new for each case, so a message from an earlier one
        // cannot satisfy the checks. The same fragment must reach both the caller's string and the
        // log.
        LogCapture capture;
        std::string error;
        EXPECT_EQ(NavMesh::Build(c.source, c.settings, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.why)) << c.name;
    }
}

TEST(NavMeshBuild, QuadCornersMayGoEitherWayRound) {
    NavMeshSource clockwise, counterClockwise;
    ASSERT_TRUE(clockwise.AddQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}));
    // The first three corners here give a normal that points down, while those of the quad above
    // give one that points up. Downward input to AddTriangles yields no mesh, so AddQuad has to
    // make the order irrelevant for both builds to succeed.
    ASSERT_TRUE(counterClockwise.AddQuad({-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}));
    auto a = NavMesh::Build(clockwise, NavMeshBuildSettings{});
    auto b = NavMesh::Build(counterClockwise, NavMeshBuildSettings{});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->PolygonCount(), b->PolygonCount());
}

TEST(NavMeshSourceTest, MalformedTrianglesAreRejectedAndLeaveTheSourceAsItWas) {
    NavMeshSource source;
    AddSlab(source, 0, 0, 10, 10);
    // Plain auto makes copies, so the later comparisons are with the contents from before the
    // rejected calls and not with the source itself.
    const auto vertices = source.Vertices();
    const auto indices = source.Indices();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vector3> triangle{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};

    struct Case {
        const char* name;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        const char* why;
    };
    for (const Case& c : {Case{"index count not a multiple of three", triangle, {0, 1, 2, 0}, "multiple of three"},
                          Case{"negative index", triangle, {0, -1, 2}, "outside"},
                          Case{"index past the last vertex", triangle, {0, 1, 3}, "outside"},
                          Case{"vertex not finite", {{0, 0, 0}, {0, nan, 1}, {1, 0, 0}}, {0, 1, 2}, "not finite"}}) {
        LogCapture capture;
        EXPECT_FALSE(source.AddTriangles(c.vertices, c.indices)) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.why)) << c.name;
        EXPECT_EQ(source.Vertices(), vertices) << c.name;
        EXPECT_EQ(source.Indices(), indices) << c.name;
    }
    LogCapture capture;
    EXPECT_FALSE(source.AddObstacle({0, nan, 0}, {1, 1, 1}));
    EXPECT_TRUE(source.Obstacles().empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not finite"));
}

TEST(NavMeshThreads, BuildOnWorkerWhileMainThreadQueries) {
    auto yard = NavMesh::Build(YardWithIsland(), NavMeshBuildSettings{});
    ASSERT_NE(yard, nullptr);
    std::vector<Vector3> expected;
    ASSERT_EQ(yard->CalculatePath({-15, 0, 0}, {15, 0, 0}, expected), NavMeshPathStatus::PathComplete);

    // built and error are not atomic. The worker writes them and this thread reads them only after
    // join, which makes the writes visible.
    std::shared_ptr<NavMesh> built;
    std::string error;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        NavMeshSource source;
        AddSlab(source, 0, 20, 8, 48);
        AddSlab(source, 20, 40, 8, 48, 90);
        source.AddObstacle({0, 1, 20}, {1, 2, 1});
        built = NavMesh::Build(source, NavMeshBuildSettings{}, &error);
        done = true;
    });
    int queries = 0;
    // The body runs before done is read, so there is at least one query even if the worker
    // finishes first.
    do {
        std::vector<Vector3> corners;
        ASSERT_EQ(yard->CalculatePath({-15, 0, 0}, {15, 0, 0}, corners), NavMeshPathStatus::PathComplete);
        ASSERT_EQ(corners, expected);
        ++queries;
    } while (!done);
    worker.join();
    EXPECT_GT(queries, 0);
    ASSERT_NE(built, nullptr) << error;
    std::vector<Vector3> corners;
    EXPECT_EQ(built->CalculatePath({0, 0, 0}, {40, 0, 40}, corners), NavMeshPathStatus::PathComplete);
}

TEST(NavMeshThreads, QueriesFromSeveralThreadsOnOneMeshAgree) {
    auto yard = NavMesh::Build(YardWithIsland(), NavMeshBuildSettings{});
    ASSERT_NE(yard, nullptr);
    const Vector3 start{-15, 0, 0};
    const std::vector<Vector3> ends{{15, 0, 10}, {15, 0, -10}, {45, 0, 0}, {0, 0, 15}};
    std::vector<std::vector<Vector3>> expected(ends.size());
    // Reference answers come from one thread before the others start. The status is not checked,
    // because the island end at x 45 gives a partial route whose corners are just as comparable.
    for (size_t i = 0; i < ends.size(); ++i) yard->CalculatePath(start, ends[i], expected[i]);

    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < ends.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Shifting by the thread number spreads the threads over different ends: at i 0
                // thread 1 asks for end 1, and at i 3 it wraps to end 0.
                size_t which = (t + i) % ends.size();
                std::vector<Vector3> corners;
                yard->CalculatePath(start, ends[which], corners);
                Vector3 hit;
                if (corners != expected[which] || !yard->SamplePosition(ends[which], 2, hit)) ++mismatches;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace engine
