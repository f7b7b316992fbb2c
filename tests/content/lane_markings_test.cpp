#include "content/lane_markings.h"
#include "content/road_embankment.h"
#include "content/world_parts.h"
#include "core/scene/game_object.h"
#include "core/graphics/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

#include <cmath>
#include <vector>

namespace game {
namespace {

using engine::Vector3;

VolumeData Road(const char* name, Vector3 center, float sizeX, float sizeZ) { return {name, center, {sizeX, 0.5f, sizeZ}}; }

// A main street along x (z from -4 to 4) and a side street meeting its north side at x = 0.
const std::vector<VolumeData> kTee = {Road("Main", {0, -0.25f, 0}, 100, 8), Road("Side", {0, -0.25f, 30}, 8, 52)};

// The centre line's paint of a road, in world x and z (the test's roads are not turned).
std::vector<Vector3> PaintOf(engine::GameObject& road) {
    std::vector<Vector3> points;
    engine::Transform* markings = road.transform()->Find("LaneMarkings");
    if (!markings) return points;
    for (const auto& part : markings->gameObject()->GetComponent<engine::MeshRenderer>()->mesh->parts)
        for (const auto& vertex : part.vertices) points.push_back(road.transform()->position() + vertex.position);
    return points;
}

using LaneMarkingsTest = engine::testing::EngineTest;

TEST_F(LaneMarkingsTest, TheCentreLineBreaksThroughAJunctionAndBeforeItsCrossing) {
    // Clear of the other road by its stop line, zebra and their set-back.
    constexpr float kClear = 5.9f;
    auto* top = Make("Roads")->transform();
    const std::vector<Vector3> main = PaintOf(*WorldParts::Road(top, kTee[0], &kTee));
    const std::vector<Vector3> side = PaintOf(*WorldParts::Road(top, kTee[1], &kTee));
    ASSERT_FALSE(main.empty());
    ASSERT_FALSE(side.empty());
    bool eastOfIt = false, westOfIt = false;
    // Not across the side street's mouth (x from -4 to 4), nor within reach of it.
    for (const Vector3& p : main) {
        EXPECT_GT(RoadEmbankment::DistanceOutside(kTee[1], p.x, p.z), kClear) << "main street paint at x " << p.x;
        eastOfIt |= p.x > 20, westOfIt |= p.x < -20;
    }
    EXPECT_TRUE(eastOfIt && westOfIt) << "the line goes on either side";
    // The side street's line stops short of its stop line and zebra at the main street's edge (z = 4).
    for (const Vector3& p : side) EXPECT_GT(p.z, 4 + kClear) << "side street paint at z " << p.z;

    // Alone, a road is painted from end to end.
    const std::vector<Vector3> alone = PaintOf(*WorldParts::Road(top, kTee[0]));
    bool middle = false;
    for (const Vector3& p : alone) middle |= std::fabs(p.x) < 4;
    EXPECT_TRUE(middle);
}

}  // namespace
}  // namespace game
