#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/world_data.h"

namespace engine {
class NavMesh;
class NavMeshSource;
struct NavMeshBuildSettings;
}

namespace game {

// Checks the shipped level data the way a level author needs it checked before a release:
// every environment, mission layout, parking layout and vehicle file loads, every layout
// names an environment that exists, and on the navigation mesh the vehicles drive by, every
// zone and spot can be reached from the start, no solid prop stands in the lane of a
// mission's route (a vehicle wide) where the route markers lead, and every baked navigation
// mesh is the one its level builds. Each problem is one line naming file and member, e.g.
// "level4.json: pickUp.position: cannot be reached from vehicle.start".
//
// With a player's folder, the levels checked are that folder's instead of the shipped ones:
// every `mission/*.json` and `parking/*.json` in it, in name order, against the shipped
// environments and vehicles; no level list is needed there.
class LevelCheck {
public:
    // With `rebake`, a baked navigation mesh that differs from its level's is written anew
    // (and named in rebaked()) instead of being a problem.
    explicit LevelCheck(std::filesystem::path assetsDir, bool rebake = false, std::filesystem::path playerLevels = {});

    // Runs every check; returns the problems found (none: the data is good).
    std::vector<std::string> Run();
    // The baked mesh files the last Run wrote.
    const std::vector<std::string>& rebaked() const { return rebaked_; }
    // The problems the last Run found in one mission or parking level file (none: it plays).
    std::vector<std::string> ProblemsOf(const std::filesystem::path& levelFile) const;

private:
    void CheckVehicles();
    void CheckEnvironments();
    void CheckMissions();
    void CheckParkingLots();
    void Problem(const std::string& file, const std::string& member, const std::string& what);
    // A problem line of a level file of the folder being checked.
    void LevelProblem(const std::string& file, const std::string& line);
    // The level file's mesh, built, with its baked file checked (or rebaked); null when the
    // build failed, which is a problem of `member`.
    std::shared_ptr<engine::NavMesh> LevelMesh(const std::filesystem::path& levelFile, const std::string& member,
                                               const engine::NavMeshSource& source,
                                               const engine::NavMeshBuildSettings& settings);

    // The folder of a mode's levels, and the level names to check in it.
    std::filesystem::path LevelFolder(const char* mode) const;
    bool LevelNames(const std::filesystem::path& folder, std::vector<std::string>& names);

    std::filesystem::path assets_;
    bool rebake_ = false;
    std::vector<std::string> rebaked_;
    std::filesystem::path playerLevels_;
    std::map<int, std::shared_ptr<engine::NavMesh>> meshes_;  // of the environments that loaded, by number
    std::map<int, std::vector<VolumeData>> solidProps_;       // their props a vehicle cannot knock over
    float widestHalfWidth_ = 0;                               // of the vehicles that loaded
    std::vector<std::string> problems_;
    std::filesystem::path levelFolder_;  // of the levels being checked, while they are
    std::map<std::filesystem::path, std::vector<std::string>> levelProblems_;  // by level file
};

}  // namespace game
