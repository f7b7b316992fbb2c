#include "content/level_check.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped data in a folder of its own, with one file changed per case.
class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps test processes that run side by side out of each other's copy.
        assets = fs::temp_directory_path() / ("level-check-" + std::to_string(std::random_device{}()));
        fs::create_directories(assets);
        for (const char* folder : {"environments", "levels", "vehicles"})
            fs::copy(fs::path(ST_ASSETS_DIR) / folder, assets / folder, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(assets); }

    void Edit(const fs::path& file, const std::function<void(json&)>& change) {
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened for writing; the output stream below likewise closes before the checker reads the
        // file.
        json document = json::parse(std::ifstream(assets / file));
        change(document);
        std::ofstream(assets / file) << document.dump(1);
    }

    fs::path assets;
};

TEST_F(LevelCheckTest, TheShippedDataHasNoProblem) {
    EXPECT_EQ(LevelCheck(ST_ASSETS_DIR).Run(), std::vector<std::string>{});
}

TEST_F(LevelCheckTest, ABakedMeshThatIsNotItsLevelsIsReportedUntilBakedAgain) {
    // A post far outside the lot: the lot plays as before, but its mesh is made from other data.
    Edit("levels/parking/lot5.json", [](json& lot) {
        lot["barriers"].push_back({{"name", "Far post"}, {"center", {500, 0.6, 500}}, {"size", {0.5, 1.2, 0.5}}});
    });
    fs::remove(assets / "environments" / "offroad2.navmesh");
    const std::vector<std::string> expected = {
        "offroad2.navmesh: offroad2.navmesh is missing (shuttle-trails --bake-navmeshes writes it anew)",
        "lot5.navmesh: lot5.navmesh was built from other level data or settings (shuttle-trails --bake-navmeshes writes it anew)"};
    EXPECT_EQ(LevelCheck(assets).Run(), expected);
    LevelCheck rebake(assets, true);
    EXPECT_EQ(rebake.Run(), std::vector<std::string>{});
    EXPECT_EQ(rebake.rebaked(), (std::vector<std::string>{"offroad2.navmesh", "lot5.navmesh"}));
    EXPECT_EQ(LevelCheck(assets).Run(), std::vector<std::string>{});
}

struct Fault {
    const char* name;
    const char* file;
    std::function<void(json&)> change;  // made to the shipped file
    const char* problem;             // the first one reported
    const char* followUp = nullptr;  // what every later one says (none: it is the only one)
};

// SetUp makes a new copy for each parameter, so one case's change never reaches the next.
class LevelCheckFaults : public LevelCheckTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(LevelCheckFaults, AreReportedByFileAndMember) {
    Edit(GetParam().file, GetParam().change);
    // The changed level's baked mesh is written anew, so only the fault itself is reported.
    const std::vector<std::string> problems = LevelCheck(assets, true).Run();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), GetParam().problem);
    if (!GetParam().followUp) {
        EXPECT_EQ(problems.size(), 1u) << problems.back();
    }
    for (size_t k = 1; k < problems.size() && GetParam().followUp; ++k)
        EXPECT_NE(problems[k].find(GetParam().followUp), std::string::npos) << problems[k];
}

// A wall across the whole lot just in front of the start: nothing lies beyond it.
void WallInFrontOfTheStart(json& lot) {
    const json& start = lot["vehicle"]["start"]["position"];
    // With a start at z = -10 the wall's centre is at z = -2, and it reaches 100 to either side of
    // x = 0. The reference to the start stays valid during the insertion because only the barriers
    // array grows.
    lot["barriers"].push_back({{"name", "Wall"}, {"center", {0, 0.6, start[2].get<float>() + 8}}, {"size", {200, 1.2, 0.6}}});
}

INSTANTIATE_TEST_SUITE_P(
    LevelCheck, LevelCheckFaults,
    ::testing::Values(
        Fault{"PickUpInTheFields", "levels/mission/level1.json",
              [](json& level) { level["pickUp"]["position"] = {-30, 0, -20}; },
              "level1.json: pickUp.position: is off the drivable roads"},
        Fault{"DropOffInTheLake", "levels/mission/level1.json",
              [](json& level) { level["dropOff"]["position"] = {30, 0, -39}; },
              "level1.json: dropOff.position: is off the drivable roads"},
        Fault{"StartOffTheRoads", "levels/mission/level1.json",
              [](json& level) { level["vehicle"]["start"]["position"] = {-30, 0.5, -20}; },
              "level1.json: vehicle.start: is off the drivable roads"},
        Fault{"AnEnvironmentThatIsNotThere", "levels/mission/level2.json",
              [](json& level) { level["environment"] = 9; },
              "level2.json: environment: offroad9.json is missing or did not load"},
        Fault{"AMemberOfTheWrongType", "levels/mission/level3.json",
              [](json& level) { level["passengers"][0]["unloadTo"] = "north"; },
              "level3.json: passengers[0].unloadTo: expected an array of 3 numbers"},
        Fault{"ASpotWalledOff", "levels/parking/lot1.json", WallInFrontOfTheStart,
              "lot1.json: spot.position: the run-up in front of the spot cannot be reached from vehicle.start"},
        // The run-up is reached, but a wall stands between it and the spot.
        Fault{"AWallBetweenTheRunUpAndTheSpot", "levels/parking/lot1.json",
              [](json& lot) { lot["barriers"].push_back({{"name", "Wall"}, {"center", {0, 0.6, 5}}, {"size", {200, 1.2, 0.6}}}); },
              "lot1.json: spot.position: the way in from the run-up runs into the barrier Wall"},
        Fault{"APostInTheLaneToBackDown", "levels/parking/lot13.json",
              [](json& lot) {
                  const json& start = lot["vehicle"]["start"]["position"];
                  lot["barriers"].push_back({{"name", "Post"}, {"center", {start[0].get<float>() + 0.8f, 0.6, start[2].get<float>() + 12}},
                                             {"size", {0.5, 1.2, 0.5}}});
              },
              "lot13.json: vehicle.start: backing into the spot runs into the barrier Post"},
        // The roads may offer a way round, but the route markers lead straight into it.
        Fault{"ATreeInTheLaneOfTheRoute", "environments/offroad1.json",
              [](json& world) { world["props"].push_back({{"kind", "tree"}, {"position", {-60, 0, -30}}}); },
              "level1.json: route.startToPick: the lane is blocked by props[43] (tree)",
              ": the lane is blocked by props[43] (tree)"},  // each mission whose route passes there
        Fault{"AnEnvironmentWithoutRoads", "environments/offroad1.json",
              [](json& world) { world["roads"] = json::array(); },
              "offroad1.json: roads: needs at least 1 entry",
              ": environment: offroad1.json is missing or did not load"}),  // each mission played there
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
