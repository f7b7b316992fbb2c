#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/world_data.h"

namespace engine {
class NavMesh;
}

namespace game {

// Checks the shipped level data the way a level author needs it checked before a release:
// every environment, mission layout, parking layout and vehicle file loads, every layout
// names an environment that exists, and on the navigation mesh the vehicles drive by, every
// zone and spot can be reached from the start, and no solid prop stands in the lane of a
// mission's route (a vehicle wide) where the route markers lead. Each problem is one line naming file and
// member, e.g. "level4.json: pickUp.position: cannot be reached from vehicle.start".
class LevelCheck {
public:
    explicit LevelCheck(std::filesystem::path assetsDir);

    // Runs every check; returns the problems found (none: the data is good).
    std::vector<std::string> Run();

private:
    void CheckVehicles();
    void CheckEnvironments();
    void CheckMissions();
    void CheckParkingLots();
    void Problem(const std::string& file, const std::string& member, const std::string& what);

    std::filesystem::path assets_;
    std::map<int, std::shared_ptr<engine::NavMesh>> meshes_;  // of the environments that loaded, by number
    std::map<int, std::vector<VolumeData>> solidProps_;       // their props a vehicle cannot knock over
    float widestHalfWidth_ = 0;                               // of the vehicles that loaded
    std::vector<std::string> problems_;
};

}  // namespace game
