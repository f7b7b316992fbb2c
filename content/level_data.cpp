#include "content/level_data.h"

#include "core/logger.h"

#include <algorithm>

namespace game {

namespace {

constexpr int kMaxLevelTime = 3600;
constexpr int kMaxReward = 1000000;
constexpr int kMaxPassengers = 8;

ZoneData ReadZone(const JsonReader& reader) { return {ReadPose(reader), reader.Size("size")}; }

PassengerData ReadPassenger(const JsonReader& reader, size_t index) {
    PassengerData passenger;
    passenger.name = reader.String("name", "Passenger " + std::to_string(index + 1));
    passenger.pose = ReadPose(reader);
    passenger.unloadFrom = ReadPose(reader.Object("unloadFrom"));
    passenger.unloadTo = reader.Vector("unloadTo");
    passenger.speed = reader.NumberIn("speed", 0.1f, 10, 1.4f);
    return passenger;
}

LevelData ReadLevel(const JsonReader& top, std::string name) {
    LevelData level;
    level.name = std::move(name);
    level.levelTime = top.Integer("time", 1, kMaxLevelTime);
    level.levelReward = top.Integer("reward", 0, kMaxReward);
    level.environment = top.Integer("environment", 1, 999999);
    level.objective = top.String("objective");
    if (level.objective.empty()) top.Fail("objective", "must not be empty");

    JsonReader vehicle = top.Object("vehicle");
    level.truckStart = ReadPose(vehicle.Object("start"));
    level.truckBoarding = ReadPose(vehicle.Object("boarding"));
    level.truckUnloading = ReadPose(vehicle.Object("unloading"));

    JsonReader cameras = top.Object("cameras");
    level.boardingCamera = ReadCamera(cameras.Object("boarding"));
    level.unloadingCamera = ReadCamera(cameras.Object("unloading"));
    level.cutSceneCamera = ReadCamera(cameras.Object("cutScene"));

    level.pickUp = ReadZone(top.Object("pickUp"));
    level.pickUpApproach = top.Object("pickUp").NumberIn("approach", 0, 50, 3.0f);
    level.dropOff = ReadZone(top.Object("dropOff"));

    auto passengers = top.Objects("passengers", 1);
    if (passengers.size() > kMaxPassengers)
        top.Fail("passengers", "at most " + std::to_string(kMaxPassengers) + " passengers fit a vehicle");
    for (size_t i = 0; i < passengers.size(); ++i) level.passengers.push_back(ReadPassenger(passengers[i], i));

    JsonReader route = top.Object("route");
    level.startToPick = route.Points("startToPick", 1);
    level.pickToDrop = route.Points("pickToDrop", 1);
    return level;
}

// Layout names become resource paths and file names.
bool UsableName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == ' ';
    });
}

}  // namespace

bool LoadLevelData(const std::filesystem::path& path, LevelData& out, std::string* error) {
    try {
        const std::string file = path.filename().string();
        nlohmann::json document = JsonReader::ParseFile(path);
        out = ReadLevel(JsonReader(document, file), path.stem().string());
        return true;
    } catch (const DataError& failure) {
        engine::Logger::Error(std::string("Mission layout not loaded: ") + failure.what());
        if (error) *error = failure.what();
        return false;
    }
}

bool LoadLevelList(const std::filesystem::path& path, std::vector<std::string>& out, std::string* error) {
    try {
        const std::string file = path.filename().string();
        nlohmann::json document = JsonReader::ParseFile(path);
        JsonReader top(document, file);
        std::vector<std::string> names = top.Strings("levels");
        for (size_t i = 0; i < names.size(); ++i) {
            std::string where = "levels[" + std::to_string(i) + "]";
            if (!UsableName(names[i]))
                throw DataError(file + ": " + where + ": a layout name uses letters, digits, '_', '-' and blanks");
            if (std::find(names.begin(), names.begin() + static_cast<long>(i), names[i]) != names.begin() + static_cast<long>(i))
                throw DataError(file + ": " + where + ": '" + names[i] + "' is listed twice");
        }
        out = std::move(names);
        return true;
    } catch (const DataError& failure) {
        engine::Logger::Error(std::string("Level list not loaded: ") + failure.what());
        if (error) *error = failure.what();
        return false;
    }
}

}  // namespace game
