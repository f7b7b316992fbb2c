/*
 * Checks that the navigation mesh baked for a shipped level file is current and gives the same
 * paths as a mesh built on the spot from the same source. BakedAndBuilt makes the pair, and
 * ExpectSamePaths sends the same legs through both meshes and counts the ones with a route. The
 * two tests feed them the mission levels, whose mesh belongs to the environment, and the parking
 * lots, whose mesh belongs to the lot. The counts keep a test from passing when there was nothing
 * to compare.
 */
#include "content/level_nav_mesh.h"

#include "content/environment_data.h"
#include "content/environment_scene_builder.h"
#include "content/level_data.h"
#include "content/parking_layout_builder.h"
#include "content/parking_level_data.h"
#include "core/navigation/baked_nav_mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector3;

// Either pointer can be empty after a failure, so a user tests both before asking for a path.
struct Meshes {
    std::shared_ptr<engine::NavMesh> baked, built;
};

// The shipped level file's baked mesh, read as the game reads it, and the one built from it.
Meshes BakedAndBuilt(const fs::path& levelFile, const engine::NavMeshSource& source,
                     const engine::NavMeshBuildSettings& settings) {
    const engine::BakedNavMesh::Read read =
        engine::BakedNavMesh::ReadFile(LevelNavMesh::BakedFileOf(levelFile), source, settings);
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    // The tile is then left alone unless its state is kCurrent.
    EXPECT_EQ(read.state, engine::BakedNavMesh::State::kCurrent) << read.problem;
    Meshes meshes;
    if (read.state == engine::BakedNavMesh::State::kCurrent) meshes.baked = engine::NavMesh::FromTile(read.tile, settings);
    meshes.built = engine::NavMesh::Build(source, settings);
    EXPECT_TRUE(meshes.baked && meshes.built) << levelFile;
    return meshes;
}

// Returns how many of the legs have a route, so a test sees that it compared routes.
int ExpectSamePaths(const Meshes& meshes, const std::vector<std::pair<Vector3, Vector3>>& legs, const std::string& level) {
    // The missing mesh was already reported where the pair was made. The 0 returned here also
    // makes the count checks of the tests fall short.
    if (!meshes.baked || !meshes.built) return 0;
    int routed = 0;
    for (const auto& [from, to] : legs) {
        std::vector<Vector3> baked, built;
        const auto bakedStatus = meshes.baked->CalculatePath(from, to, baked);
        EXPECT_EQ(bakedStatus, meshes.built->CalculatePath(from, to, built)) << level;
        // The comparison has no tolerance: both paths need the same number of points, in the same
        // order, with equal coordinates.
        EXPECT_EQ(baked, built) << level << ": from " << from.x << ", " << from.z << " to " << to.x << ", " << to.z;
        routed += bakedStatus == engine::NavMeshPathStatus::PathInvalid ? 0 : 1;
    }
    return routed;
}

std::vector<std::string> Listed(const fs::path& folder) {
    std::vector<std::string> names;
    EXPECT_TRUE(LoadLevelList(folder / "levels.json", names));
    return names;
}

TEST(LevelNavMesh, EveryMissionsBakedMeshGivesTheBuiltPathsBetweenItsZones) {
    const fs::path assets = ST_ASSETS_DIR;
    std::map<int, Meshes> byEnvironment;
    for (const std::string& name : Listed(assets / "levels" / "mission")) {
        LevelData level;
        ASSERT_TRUE(LoadLevelData(assets / "levels" / "mission" / (name + ".json"), level));
        // Missions that share an environment share one pair of meshes, so a world is loaded and
        // built once however many levels use it.
        if (!byEnvironment.count(level.environment)) {
            const fs::path file = assets / "environments" / ("offroad" + std::to_string(level.environment) + ".json");
            EnvironmentData world;
            ASSERT_TRUE(LoadEnvironmentData(file, world));
            byEnvironment[level.environment] =
                BakedAndBuilt(file, EnvironmentSceneBuilder::NavSource(world), EnvironmentSceneBuilder::NavSettings());
        }
        const Vector3 start = level.truckStart.position, pick = level.pickUp.pose.position,
                      drop = level.dropOff.pose.position;
        // The three legs form a ring from start to pick-up to drop-off and back, hence the count
        // of 3.
        EXPECT_EQ(ExpectSamePaths(byEnvironment[level.environment], {{start, pick}, {pick, drop}, {drop, start}}, name), 3)
            << name << ": every leg of a mission has a route";
    }
    EXPECT_EQ(byEnvironment.size(), 3u) << "the town, the countryside and the port";
}

TEST(LevelNavMesh, EveryParkingLotsBakedMeshGivesTheBuiltPathsToItsSpot) {
    const fs::path folder = fs::path(ST_ASSETS_DIR) / "levels" / "parking";
    const std::vector<std::string> lots = Listed(folder);
    ASSERT_GE(lots.size(), 60u);
    size_t routed = 0;
    for (const std::string& name : lots) {
        ParkingLevelData lot;
        ASSERT_TRUE(LoadParkingLevelData(folder / (name + ".json"), lot));
        const Meshes meshes = BakedAndBuilt(folder / (name + ".json"), ParkingLayoutBuilder::NavSource(lot),
                                            ParkingLayoutBuilder::NavSettings());
        const Vector3 start = lot.truckStart.position;
        routed += static_cast<size_t>(ExpectSamePaths(
            meshes, {{start, ParkingLayoutBuilder::RunUpPoint(lot.spot)}, {start, ParkingLayoutBuilder::EntrancePoint(lot.spot)}},
            name));
    }
    // Two legs are tried for a lot, so 60 lots give 120 legs and at least 60 of them need a route.
    EXPECT_GE(routed, lots.size()) << "most legs have a route to compare";
}

}  // namespace
}  // namespace game
