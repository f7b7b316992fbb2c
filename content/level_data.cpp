/*
 * Turns mission layout files and the level order list into plain structs. Both loaders hand
 * JsonReader::ReadFile a callback that gets the top object; the callback builds its result in a
 * local and moves it to the caller only as its last step. ReadLevel walks the members in groups,
 * leaving poses, zones and cameras to shared readers, and every number it reads itself goes
 * through a range check. ReadLevelTerms stands outside the unnamed namespace so that other layout
 * loaders can use it too.
 */
#include "content/level_data.h"

#include "content/level_limits.h"
#include "core/system/logger.h"

#include <algorithm>

namespace game {

using engine::JsonReader;

namespace {

constexpr int kMaxLevelTime = 3600;
constexpr int kMaxReward = 1000000;
constexpr int kMaxPassengers = 8;
constexpr size_t kMaxObjectiveBytes = 1024;  // typed out on the level's panel

PassengerData ReadPassenger(const JsonReader& reader, size_t index) {
    PassengerData passenger;
    // The fallback name counts from one: the entry at index 0 without a name becomes "Passenger
    // 1".
    passenger.name = reader.String("name", "Passenger " + std::to_string(index + 1), JsonReader::kMaxNameBytes);
    passenger.pose = ReadPose(reader);
    passenger.unloadFrom = ReadPose(reader.Object("unloadFrom"));
    passenger.unloadTo = reader.Vector("unloadTo");
    passenger.speed = reader.NumberIn("speed", 0.1f, 10, 1.4f);
    return passenger;
}

LevelData ReadLevel(const JsonReader& top, std::string name) {
    LevelData level;
    level.name = std::move(name);
    ReadLevelTerms(top, level.levelTime, level.levelReward, level.objective);
    // The number becomes part of a file name, so 3 selects offroad3.json; zero and negatives are
    // out of range.
    level.environment = top.Integer("environment", 1, 999999);
    level.dusk = top.Bool("dusk", false);

    JsonReader vehicle = top.Object("vehicle");
    level.truckStart = ReadPose(vehicle.Object("start"));
    level.truckBoarding = ReadPose(vehicle.Object("boarding"));
    level.truckUnloading = ReadPose(vehicle.Object("unloading"));

    JsonReader cameras = top.Object("cameras");
    level.boardingCamera = ReadCamera(cameras.Object("boarding"));
    level.unloadingCamera = ReadCamera(cameras.Object("unloading"));
    level.cutSceneCamera = ReadCamera(cameras.Object("cutScene"));

    level.pickUp = ReadZone(top.Object("pickUp"));
    // Read apart from ReadZone because only the pick-up has this margin; 0 adds nothing around the
    // zone.
    level.pickUpApproach = top.Object("pickUp").NumberIn("approach", 0, 50, 3.0f);
    level.dropOff = ReadZone(top.Object("dropOff"));

    // The reader enforces the minimum of one passenger, the check below the maximum: 8 pass, 9 are
    // refused.
    auto passengers = top.Objects("passengers", 1);
    if (passengers.size() > kMaxPassengers)
        top.Fail("passengers", "at most " + std::to_string(kMaxPassengers) + " passengers fit a vehicle");
    for (size_t i = 0; i < passengers.size(); ++i) level.passengers.push_back(ReadPassenger(passengers[i], i));

    JsonReader route = top.Object("route");
    level.startToPick = LevelLimits::Points(route, "startToPick", 1, LevelLimits::kRoutePoints);
    level.pickToDrop = LevelLimits::Points(route, "pickToDrop", 1, LevelLimits::kRoutePoints);
    return level;
}

// Layout names become resource paths and file names.
bool UsableName(const std::string& name) {
    // Plain ASCII ranges keep the answer independent of the locale. Dots and slashes are refused,
    // so a name stays a single path component once ".json" is appended.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == ' ';
    });
}

}  // namespace

void ReadLevelTerms(const JsonReader& top, int& levelTime, int& levelReward, std::string& objective) {
    levelTime = top.Integer("time", 1, kMaxLevelTime);
    levelReward = top.Integer("reward", 0, kMaxReward);
    // The limit counts bytes, not characters, so accented letters use it up faster.
    objective = top.String("objective", kMaxObjectiveBytes);
    if (objective.empty()) top.Fail("objective", "must not be empty");
}

bool LoadLevelData(const std::filesystem::path& path, LevelData& out, std::string* error) {
    return JsonReader::ReadFile(path, "Mission layout", error,
                                [&](const JsonReader& top) { out = ReadLevel(top, path.stem().string()); });
}

bool LoadLevelList(const std::filesystem::path& path, std::vector<std::string>& out, std::string* error) {
    return JsonReader::ReadFile(path, "Level list", error, [&](const JsonReader& top) {
        std::vector<std::string> names = top.Strings("levels");
        for (size_t i = 0; i < names.size(); ++i) {
            // The search stops before entry i, so the later copy is the one reported: in a, b, a
            // the complaint names levels[2]. Case matters, so "A" and "a" count as different.
            const auto earlier = names.begin() + static_cast<long>(i);
            if (!UsableName(names[i])) top.Fail("levels[" + std::to_string(i) + "]", "a layout name uses letters, digits, '_', '-' and blanks");
            if (std::find(names.begin(), earlier, names[i]) != earlier)
                top.Fail("levels[" + std::to_string(i) + "]", "'" + names[i] + "' is listed twice");
        }
        out = std::move(names);
    });
}

}  // namespace game
