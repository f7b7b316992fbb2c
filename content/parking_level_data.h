#pragma once

#include "content/world_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// The parking spot: a zone whose far end (along its own +Z, the way a parked vehicle faces)
// holds the finish volume, `finishDepth` metres deep.
struct ParkingSpotData {
    ZoneData zone;
    float finishDepth = 2;
};

// One parking layout ("ParkingLevels/<name>"): the lot, its barriers, the start and the spot.
struct ParkingLevelData {
    std::string name;
    int levelTime = 0;    // seconds
    int levelReward = 0;  // coins
    std::string objective;
    PoseData truckStart;
    std::vector<VolumeData> ground;    // drivable slabs
    std::vector<VolumeData> barriers;  // solid, each hit counts
    ParkingSpotData spot;
};

// Reads assets/levels/parking/<name>.json; the name comes from the file name. On failure
// returns false, logs, and fills *error (when given) naming file and member.
bool LoadParkingLevelData(const std::filesystem::path& path, ParkingLevelData& out, std::string* error = nullptr);

}  // namespace game
