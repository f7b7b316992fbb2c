#pragma once

#include "content/level_data.h"
#include "content/layout_parts.h"
#include "content/world_hooks.h"
#include "core/scene/object_template.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Turns assets/levels/mission/<name>.json into the object template "Levels/<name>". The
// layout's parts are children of the root under fixed names (kTruckStartPos...), so a
// built instance can be described again by FindParts.
class MissionLayoutBuilder {
public:
    static constexpr const char* kResourcePrefix = "Levels/";
    static constexpr const char* kLevelList = "levels.json";

    static constexpr const char* kTruckStartPos = "TruckStartPos";
    static constexpr const char* kTruckCutscenePos = "TruckCutscenePos";
    static constexpr const char* kTruckEndPos = "TruckEndPos";
    static constexpr const char* kCamStartPos = "CamStartPos";
    static constexpr const char* kCamEndPos = "CamEndPos";
    static constexpr const char* kCutScene = "CutScene";
    static constexpr const char* kPickUpPoint = "PickUpPoint";
    static constexpr const char* kPickUpHold = "Hold";  // child of the pick-up zone
    static constexpr const char* kParkingPoint = "ParkingPoint";
    static constexpr const char* kPassengers = "Passengers";
    static constexpr const char* kLoadingPoints = "LoadingPoints";
    static constexpr const char* kUnloadingPoints = "UnloadingPoints";
    static constexpr const char* kEndPoints = "EndPoints";
    static constexpr const char* kStartToPick = "StartToPick";
    static constexpr const char* kPickToDrop = "PickToDrop";

    // Reads the level list in `folder` and registers a template for every layout that loads;
    // one that fails is logged and left out. Returns the list as it stands in the file, first
    // level first (the level controller's layout names); `worlds`, when given, gets each
    // level's environment number in the same order (-1 for a layout that failed).
    static std::vector<std::string> Register(const std::filesystem::path& folder, WorldHooks hooks = {},
                                             std::vector<int>* worlds = nullptr);
    static engine::ObjectTemplate Template(LevelData data, WorldHooks hooks = {});
    // Creates the layout's parts under `root`, at the data's poses relative to it.
    static void Build(engine::GameObject& root, const LevelData& data);
    // The parts of a built layout, looked up by their names; missing ones stay null.
    static LayoutParts FindParts(const engine::GameObject& root, const LevelData& data);
};

}  // namespace game
