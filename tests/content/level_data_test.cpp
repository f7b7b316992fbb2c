/*
 * Runs the level, environment and level list loaders over the shipped JSON files, then over
 * damaged ones. The first tests load the real data and check what the loaders alone do not tell,
 * such as the wording of objectives and the lake's depth. The table of broken cases takes a
 * shipped document, makes one change or uses a raw text, writes it to a temp folder and picks the
 * loader by file name. A refused load must return false, name file and member in its error, log
 * that same error, and leave the caller's data as it was. Parking lots appear here only in broken
 * form.
 */
#include "content/environment_data.h"
#include "content/level_data.h"
#include "content/parking_level_data.h"
#include "core/system/logger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The two folders below are built from this one, so it has to stay first: constants in a file are
// initialised in the order they are written.
const fs::path kAssets = ST_ASSETS_DIR;
const fs::path kEnvironments = kAssets / "environments";
const fs::path kMissions = kAssets / "levels" / "mission";

TEST(LevelDataFiles, EveryShippedFileLoads) {
    // Opened before the first load, because the last check of the test looks in it for errors
    // logged on the way.
    engine::LogCapture capture;
    int environments = 0;
    for (const auto& entry : fs::directory_iterator(kEnvironments)) {
        if (entry.path().extension() != ".json") continue;  // the baked navigation meshes
        EnvironmentData data;
        std::string error;
        EXPECT_TRUE(LoadEnvironmentData(entry.path(), data, &error)) << error;
        // The number in the loaded data has to agree with the one the file's name gives, since
        // levels refer to an environment by number alone.
        EXPECT_EQ(data.number, EnvironmentNumberOf(entry.path()));
        ++environments;
    }
    // Without this, a folder holding no .json file would pass with nothing checked.
    EXPECT_GE(environments, 1);

    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(LoadLevelList(kMissions / "levels.json", names, &error)) << error;
    // The exact length of the shipped list: adding or dropping a level means changing this number
    // too.
    ASSERT_EQ(names.size(), 20u);
    for (const std::string& name : names) {
        LevelData level;
        ASSERT_TRUE(LoadLevelData(kMissions / (name + ".json"), level, &error)) << error;
        EXPECT_EQ(level.name, name);
        // A level stores only a number, so environment 1 needs offroad1.json to exist beside the
        // other environments.
        EXPECT_TRUE(fs::exists(kEnvironments / ("offroad" + std::to_string(level.environment) + ".json"))) << name;
        // Both ends count, and the range is narrower than what the loader takes: the ZeroTime case
        // below shows its lower limit is 1.
        EXPECT_GE(level.levelTime, 100) << name;
        EXPECT_LE(level.levelTime, 300) << name;
        EXPECT_GE(level.passengers.size(), 1u);
    }
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, ""));
}

// An objective that counts its riders says the level's own number, in words, and "both"
// for two: "Pick up all 2 riders" reads like a form letter.
TEST(LevelDataFiles, ObjectivesCountTheirRidersInWords) {
    // The index is the number of riders: 2 gives "both", 3 "all three", and 10 the last entry,
    // "all ten". A level with more riders needs a longer table.
    const char* const words[] = {"", "", "both", "all three", "all four", "all five", "all six", "all seven", "all eight",
                                 "all nine", "all ten"};
    std::vector<std::string> names;
    std::string error;
    ASSERT_TRUE(LoadLevelList(kMissions / "levels.json", names, &error)) << error;
    int counted = 0;
    for (const std::string& name : names) {
        LevelData level;
        ASSERT_TRUE(LoadLevelData(kMissions / (name + ".json"), level, &error)) << error;
        SCOPED_TRACE(name + ": " + level.objective);
        // Checked before the skip below, so it holds for every objective, also one that mentions
        // no riders.
        EXPECT_EQ(level.objective.find_first_of("0123456789"), std::string::npos) << "numbers in words";
        if (level.objective.find(" riders") == std::string::npos) continue;
        ++counted;
        const size_t riders = level.passengers.size();
        // Has to stop the test rather than just note a failure, as the next line indexes the table
        // with this count.
        ASSERT_LT(riders, std::size(words));
        // The words must stand directly together: a level with three passengers needs "all three
        // riders", and a word put between "three" and "riders" would fail.
        EXPECT_NE(level.objective.find(std::string(words[riders]) + " riders"), std::string::npos);
    }
    // Guards against the skip above passing over nearly all levels, which would leave the wording
    // untested.
    EXPECT_GE(counted, 10);
}

TEST(LevelDataFiles, Offroad1HoldsTheTown) {
    EnvironmentData town;
    ASSERT_TRUE(LoadEnvironmentData(kEnvironments / "offroad1.json", town));
    EXPECT_EQ(town.number, 1);
    EXPECT_EQ(town.terrain.heights.size(), static_cast<size_t>(town.terrain.width * town.terrain.depth));
    ASSERT_EQ(town.water.size(), 1u);
    EXPECT_EQ(town.pedestrians.size(), 4u);
    int prompts = 0;
    // Each comparison chain is a bool, so a trigger with one of these three tags adds 1 and one
    // with another tag adds 0.
    for (const TriggerData& trigger : town.triggers)
        prompts += trigger.tag == "turnleft" || trigger.tag == "turnright" || trigger.tag == "stayforward";
    EXPECT_EQ(prompts, 10);
    // The lake's basin lowers the ground under the water below the surrounding ground.
    const TerrainData& t = town.terrain;
    // Turns a world position into the index of a height sample, stored row by row along x. With an
    // origin of -100 and cells of 4, x = -60 gives column 10; the row from z is then multiplied by
    // the width. The fraction is cut off, so this is a stored sample and not a height blended
    // between neighbours. The point has to lie on the terrain, as the index is not checked.
    auto heightAt = [&t](float x, float z) {
        int ix = static_cast<int>((x - t.origin.x) / t.cellSize), iz = static_cast<int>((z - t.origin.z) / t.cellSize);
        return t.heights[static_cast<size_t>(iz) * t.width + ix];
    };
    // The ground at (-60, 60) is the measure: if it lies at 0, the ground under the lake's centre
    // must be below -1.5.
    EXPECT_LT(heightAt(town.water[0].center.x, town.water[0].center.z), heightAt(-60, 60) - 1.5f);
}

// A shipped file with one change, or a raw text, written to a temp folder under `name`.
struct BrokenCase {
    // Becomes the test's name through the function at the end of the table, so it must be unique
    // and made of letters and digits.
    const char* label;
    const char* source;  // shipped file it starts from; null: `raw` is the whole text
    // Called only when `source` is set, so the raw cases can leave it null.
    std::function<void(json&)> change;
    // Needed for texts a changed document could not give, such as an object cut off midway or a
    // bare NaN, which the JSON library would write as null.
    const char* raw;
    // Also chooses the loader: names starting with "offroad" or "lot", the exact name
    // "levels.json", and anything else as a mission level.
    const char* name;  // file name written
    // All of them must occur in the error. The file name is checked apart from these, so it need
    // not be repeated here.
    std::vector<std::string> expected;  // fragments of the error
};

class BrokenLevelFiles : public ::testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the fixture's
        // address tells fixtures alive in the same process apart.
        dir_ = fs::temp_directory_path() / ("broken_level_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Reads the file anew on each call, so a case changes its own copy and neither the shipped file
// nor the next case sees it.
json Shipped(const char* source) {
    std::ifstream in(kAssets / source);
    return json::parse(in);
}

TEST_P(BrokenLevelFiles, AreRefusedWithFileAndMemberNamed) {
    const BrokenCase& c = GetParam();
    // Cases with a `source` have a null `raw`, and building a std::string from a null pointer is
    // undefined.
    std::string text = c.raw ? c.raw : "";
    if (c.source) {
        json document = Shipped(c.source);
        c.change(document);
        text = document.dump(2);
    }
    fs::path path = dir_ / c.name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a loader opens it.
    std::ofstream(path) << text;

    engine::LogCapture capture;
    std::string error;
    // Starts as true so that a branch that forgot to store its loader's result would fail the
    // check below.
    bool loaded = true;
    std::string file(c.name);
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix.
    if (file.rfind("offroad", 0) == 0) {
        EnvironmentData data;
        // A mark set before the load: if it is still there afterwards, the refused load did not
        // write to this member. The time plays the same part for lots and missions.
        data.number = 42;
        loaded = LoadEnvironmentData(path, data, &error);
        EXPECT_EQ(data.number, 42) << "kept intact";
    } else if (file.rfind("lot", 0) == 0) {
        ParkingLevelData data;
        data.levelTime = 42;
        loaded = LoadParkingLevelData(path, data, &error);
        EXPECT_EQ(data.levelTime, 42) << "kept intact";
    } else if (file == "levels.json") {
        // The whole list is compared afterwards, which catches a loader that clears it as well as
        // one that appends names before it meets the bad one.
        std::vector<std::string> names{"kept"};
        loaded = LoadLevelList(path, names, &error);
        EXPECT_EQ(names, std::vector<std::string>{"kept"});
    } else {
        LevelData data;
        data.levelTime = 42;
        loaded = LoadLevelData(path, data, &error);
        EXPECT_EQ(data.levelTime, 42) << "kept intact";
    }
    EXPECT_FALSE(loaded);
    // The error must name the file as written, for example "level9.json: time: missing", and not
    // the shipped level1.json it came from.
    EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
    for (const std::string& fragment : c.expected) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, error));
}

const char* kLevel = "levels/mission/level1.json";
// Cases reach into this file by index, such as roads[2], triggers[1] and pedestrians[1], so the
// town must keep at least that many entries.
const char* kTown = "environments/offroad1.json";
// The ListedTwice case writes "level1" at index 2 and expects the error there, so the shipped list
// must have level1 ahead of that place.
const char* kList = "levels/mission/levels.json";
const char* kLot = "levels/parking/lot1.json";

// Each change should leave just one thing wrong, so the error can be matched to it. Some values
// are picked to slip past a simpler check: 1e-30 is above zero yet under the 0.01 minimum, and
// 1e300 is a valid JSON number but too large for a float. The long objective is 1 << 20
// characters, which is the 1048576 in its message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelFiles,
    ::testing::Values(
        BrokenCase{"MissingTime", kLevel, [](json& d) { d.erase("time"); }, nullptr, "level9.json", {"time: missing"}},
        BrokenCase{"TimeAsText", kLevel, [](json& d) { d["time"] = "long"; }, nullptr, "level9.json",
                   {"time: expected a whole number"}},
        BrokenCase{"ZeroTime", kLevel, [](json& d) { d["time"] = 0; }, nullptr, "level9.json",
                   {"time: must be between 1"}},
        BrokenCase{"NegativeZoneSize", kLevel, [](json& d) { d["pickUp"]["size"][1] = -3; }, nullptr, "level9.json",
                   {"pickUp.size: every size must be between 0.01 and 100000 metres, is -3"}},
        BrokenCase{"LongObjective", kLevel, [](json& d) { d["objective"] = std::string(1 << 20, 'x'); }, nullptr,
                   "level9.json", {"objective: is 1048576 bytes long, at most 1024 make sense"}},
        BrokenCase{"LongPassengerName", kLevel, [](json& d) { d["passengers"][0]["name"] = std::string(5000, 'P'); },
                   nullptr, "level9.json", {"passengers[0].name: is 5000 bytes long, at most 128 make sense"}},
        BrokenCase{"RoadOfNoSize", kTown, [](json& d) { d["roads"][0]["size"][0] = 1e-30; }, nullptr, "offroad9.json",
                   {"roads[0].size: every size must be between 0.01 and 100000 metres"}},
        BrokenCase{"NoPassengers", kLevel, [](json& d) { d["passengers"] = json::array(); }, nullptr, "level9.json",
                   {"passengers: needs at least 1 entry"}},
        BrokenCase{"ShortPoint", kLevel, [](json& d) { d["passengers"][0]["unloadTo"] = {1, 2}; }, nullptr,
                   "level9.json", {"passengers[0].unloadTo: expected an array of 3 numbers"}},
        BrokenCase{"HugeFieldOfView", kLevel, [](json& d) { d["cameras"]["boarding"]["fieldOfView"] = 1e300; },
                   nullptr, "level9.json", {"cameras.boarding.fieldOfView: number out of range"}},
        BrokenCase{"MissingCutSceneCamera", kLevel, [](json& d) { d["cameras"].erase("cutScene"); }, nullptr,
                   "level9.json", {"cameras.cutScene: missing"}},
        BrokenCase{"EmptyRoute", kLevel, [](json& d) { d["route"]["pickToDrop"] = json::array(); }, nullptr,
                   "level9.json", {"route.pickToDrop: needs at least 1 point"}},
        BrokenCase{"UnknownProp", kTown, [](json& d) { d["props"][0]["kind"] = "rocket"; }, nullptr, "offroad9.json",
                   {"props[0].kind: unknown prop kind 'rocket'"}},
        BrokenCase{"ParkingTagInTown", kTown, [](json& d) { d["triggers"][1]["tag"] = "Barrier"; }, nullptr,
                   "offroad9.json", {"triggers[1].tag: unknown trigger tag 'Barrier'"}},
        BrokenCase{"NoBoundary", kTown, [](json& d) { d.erase("boundary"); }, nullptr, "offroad9.json",
                   {"boundary: missing"}},
        BrokenCase{"NoRoads", kTown, [](json& d) { d["roads"] = json::array(); }, nullptr, "offroad9.json",
                   {"roads: needs at least 1 entry"}},
        BrokenCase{"RoadCentreNotANumber", kTown, [](json& d) { d["roads"][2]["center"][0] = nullptr; }, nullptr,
                   "offroad9.json", {"roads[2].center[0]: expected a number"}},
        BrokenCase{"WrongHeightCount", kTown,
                   [](json& d) {
                       // Leaves the three numbers below as the only heights given. The message
                       // quotes the shipped town's width × depth, so resizing its grid changes the
                       // expected 2601.
                       d["terrain"].erase("generator");
                       d["terrain"]["heights"] = {0, 0, 0};
                   },
                   nullptr, "offroad9.json", {"terrain.heights: needs width × depth = 2601 numbers, has 3"}},
        BrokenCase{"OnePointPath", kTown, [](json& d) { d["pedestrians"][1]["path"] = {{0, 0, 0}}; }, nullptr,
                   "offroad9.json", {"pedestrians[1].path: needs at least 2 points"}},
        BrokenCase{"ColourOutOfRange", kTown, [](json& d) { d["atmosphere"]["fogColor"] = {0.5, 2, 0.5}; }, nullptr,
                   "offroad9.json", {"atmosphere.fogColor[1]: colour channels run from 0 to 1"}},
        BrokenCase{"EmptyList", kList, [](json& d) { d["levels"] = json::array(); }, nullptr, "levels.json",
                   {"levels: needs at least 1 entry"}},
        BrokenCase{"ListedTwice", kList, [](json& d) { d["levels"][2] = "level1"; }, nullptr, "levels.json",
                   {"levels[2]: 'level1' is listed twice"}},
        BrokenCase{"PathInName", kList, [](json& d) { d["levels"][0] = "../secret"; }, nullptr, "levels.json",
                   {"levels[0]: a layout name"}},
        BrokenCase{"LotWithoutBarriers", kLot, [](json& d) { d["barriers"] = json::array(); }, nullptr, "lot9.json",
                   {"barriers: needs at least 1 entry"}},
        BrokenCase{"LotSpotWithoutSize", kLot, [](json& d) { d["spot"].erase("size"); }, nullptr, "lot9.json",
                   {"spot.size: missing"}},
        BrokenCase{"FinishDeeperThanTheSpot", kLot, [](json& d) { d["spot"]["finish"] = 20; }, nullptr, "lot9.json",
                   {"spot.finish: must be between 0.2 and 14"}},
        BrokenCase{"FlatGround", kLot, [](json& d) { d["ground"][0]["size"][1] = 0; }, nullptr, "lot9.json",
                   {"ground[0].size: every size must be between 0.01 and 100000 metres, is 0"}},
        BrokenCase{"LotWithoutStart", kLot, [](json& d) { d["vehicle"].erase("start"); }, nullptr, "lot9.json",
                   {"vehicle.start: missing"}},
        BrokenCase{"LotWithoutObjective", kLot, [](json& d) { d["objective"] = ""; }, nullptr, "lot9.json",
                   {"objective: must not be empty"}},
        // Sizes no real level reaches: the limits of assets/levels/README.md.
        BrokenCase{"HundredThousandProps", kTown,
                   [](json& d) {
                       // Emptied first, so the count in the message is exactly what the loop adds.
                       d["props"] = json::array();
                       // Lays the cones out in rows of 300 so that no two share a place: entry 301
                       // stands at x 1, z 1, and the last, 99999, at x 99, z 333.
                       for (int i = 0; i < 100000; ++i)
                           d["props"].push_back({{"kind", "cone"}, {"position", {i % 300, 0, i / 300}}});
                   },
                   nullptr, "offroad9.json", {"props: has 100000 entries, at most 5000 make sense"}},
        BrokenCase{"RouteOfTwoHundredThousandPoints", kLevel,
                   [](json& d) {
                       // The shipped points are dropped first; kept, they would raise the count
                       // above the 200000 expected.
                       d["route"]["startToPick"] = json::array();
                       for (int i = 0; i < 200000; ++i) d["route"]["startToPick"].push_back({i, 0, 0});
                   },
                   nullptr, "level9.json", {"route.startToPick: has 200000 entries, at most 2000 make sense"}},
        BrokenCase{"HundredThousandBarriers", kLot,
                   [](json& d) {
                       // Has to be a copy: the next line replaces the array, and a reference into
                       // it would be left dangling.
                       const json barrier = d["barriers"][0];
                       d["barriers"] = json::array();
                       // Every entry repeats a shipped barrier, so the number of them is what the
                       // loader has to object to.
                       for (int i = 0; i < 100000; ++i) d["barriers"].push_back(barrier);
                   },
                   nullptr, "lot9.json", {"barriers: has 100000 entries, at most 2000 make sense"}},
        BrokenCase{"NotJson", nullptr, nullptr, "{ \"time\": 12,", "level9.json", {"not valid JSON"}},
        BrokenCase{"NaNLiteral", nullptr, nullptr, "{ \"time\": NaN }", "level9.json", {"not valid JSON"}},
        BrokenCase{"TopLevelArray", nullptr, nullptr, "[1, 2]", "offroad9.json", {"(top level): expected an object"}},
        BrokenCase{"BadFileName", nullptr, nullptr, "{}", "offroad_x.json", {"named offroad<N>.json"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.label); });

// A file that cannot be opened gives an error of the same shape as a bad one, the file's name
// followed by the reason.
TEST(LevelDataFiles, MissingFileIsNamed) {
    LevelData data;
    std::string error;
    EXPECT_FALSE(LoadLevelData(kMissions / "nowhere.json", data, &error));
    EXPECT_NE(error.find("nowhere.json: cannot be opened"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
