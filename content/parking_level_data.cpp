/*
 * Turns one parking layout file into a ParkingLevelData. The loader hands the parsed top object to
 * file-local readers, which fill a fresh level part by part; the caller's object is assigned only
 * once the whole level has been read.
 */
#include "content/parking_level_data.h"

#include "content/level_data.h"
#include "content/level_limits.h"

namespace game {

using engine::JsonReader;

namespace {

ParkingSpotData ReadSpot(const JsonReader& reader) {
    ParkingSpotData spot;
    spot.zone = ReadZone(reader);
    // The zone has to be read first, as its length along Z is passed in as a bound for the finish
    // depth.
    spot.finishDepth = reader.NumberIn("finish", 0.2f, spot.zone.size.z, 2.0f);
    return spot;
}

ParkingLevelData ReadParkingLevel(const JsonReader& top, std::string name) {
    ParkingLevelData level;
    level.name = std::move(name);
    ReadLevelTerms(top, level.levelTime, level.levelReward, level.objective);
    level.truckStart = ReadPose(top.Object("vehicle").Object("start"));
    level.ground = ReadVolumes(LevelLimits::Objects(top, "ground", 1, LevelLimits::kGround), "Ground ");
    level.barriers = ReadVolumes(LevelLimits::Objects(top, "barriers", 1, LevelLimits::kBarriers), "Barrier ");
    level.spot = ReadSpot(top.Object("spot"));
    return level;
}

}  // namespace

bool LoadParkingLevelData(const std::filesystem::path& path, ParkingLevelData& out, std::string* error) {
    return JsonReader::ReadFile(path, "Parking layout", error,
                                [&](const JsonReader& top) { out = ReadParkingLevel(top, path.stem().string()); });
}

}  // namespace game
