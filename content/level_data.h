#pragma once

#include "content/world_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// A passenger figure: where it waits before boarding, and its walk out at the drop-off.
struct PassengerData {
    std::string name;
    PoseData pose;
    PoseData unloadFrom;
    engine::Vector3 unloadTo;
    float speed = 1.4f;
};

// One mission layout ("Levels/<name>"): what its level descriptor holds, as plain data.
struct LevelData {
    std::string name;
    int levelTime = 0;    // seconds
    int levelReward = 0;  // coins
    int environment = 0;  // the "offroad<N>" scene it is played in
    std::string objective;
    bool dusk = false;  // played with the sun low: head lights on
    PoseData truckStart;
    PoseData truckBoarding;
    PoseData truckUnloading;
    CameraData boardingCamera;
    CameraData unloadingCamera;
    CameraData cutSceneCamera;
    ZoneData pickUp;
    float pickUpApproach = 3;  // metres around the pick-up zone that belong to it
    ZoneData dropOff;
    std::vector<PassengerData> passengers;
    std::vector<engine::Vector3> startToPick;  // route marker points
    std::vector<engine::Vector3> pickToDrop;
};

// What every layout file holds: "time" (the countdown, 1..3600 s), "reward" (coins) and a
// non-empty "objective".
void ReadLevelTerms(const engine::JsonReader& top, int& levelTime, int& levelReward, std::string& objective);

// Reads assets/levels/mission/<name>.json; the name comes from the file name. On failure
// returns false, logs, and fills *error (when given) naming file and member.
bool LoadLevelData(const std::filesystem::path& path, LevelData& out, std::string* error = nullptr);

// Reads the level order (levels.json): layout names, first level first.
bool LoadLevelList(const std::filesystem::path& path, std::vector<std::string>& out, std::string* error = nullptr);

}  // namespace game
