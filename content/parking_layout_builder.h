#pragma once

#include "content/layout_parts.h"
#include "content/parking_level_data.h"
#include "content/world_hooks.h"
#include "core/navigation/nav_mesh_build_settings.h"
#include "core/navigation/nav_mesh_source.h"
#include "core/scene/object_template.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Turns assets/levels/parking/<name>.json into the object template "ParkingLevels/<name>":
// the lot's ground, its barriers (solid, tagged "Barrier"), the start point and the parking
// spot. The spot is hidden until the start button shows it; its first child is the success
// marker and it holds the "Finish_Point" volume across its far end.
class ParkingLayoutBuilder {
public:
    static constexpr const char* kResourcePrefix = "ParkingLevels/";
    static constexpr const char* kLevelList = "levels.json";

    static constexpr const char* kTruckStartPos = "TruckStartPos";
    static constexpr const char* kGround = "Ground";
    static constexpr const char* kBarriers = "Barriers";
    static constexpr const char* kSurroundings = "Surroundings";  // grass, fence and trees round the lot
    static constexpr const char* kParkingPoint = "ParkingPoint";
    static constexpr const char* kSuccessMarker = "Parked";  // first child of the spot
    static constexpr const char* kFinish = "Finish";         // the finish volume in the spot
    static constexpr const char* kFinishTag = "Finish_Point";
    // Metres of straight ground in front of the spot a vehicle lines up on before driving in.
    static constexpr float kRunUp = 35;

    // The layouts a folder's level list names, read once for the templates and the
    // navigation meshes.
    struct Catalogue {
        std::filesystem::path folder;    // where the layouts (and their baked meshes) are
        std::vector<std::string> names;  // as listed, first level first
        std::map<std::string, std::shared_ptr<ParkingLevelData>> layouts;  // the ones that loaded

        // The layout of parking level `level`; null when there is none or it did not load.
        std::shared_ptr<ParkingLevelData> Find(int level) const;
    };

    // Reads the level list in `folder` and every layout it names; one that fails is logged
    // and left out of `layouts`.
    static Catalogue Load(const std::filesystem::path& folder);
    // Registers the template of every layout that loaded.
    static void Register(const Catalogue& catalogue, WorldHooks hooks = {});
    static engine::ObjectTemplate Template(std::shared_ptr<const ParkingLevelData> data, WorldHooks hooks = {});
    // Creates the layout's parts under `root`, at the data's poses relative to it.
    static void Build(engine::GameObject& root, const ParkingLevelData& data);
    // The parts a parking layout has, looked up by their names; missing ones stay null.
    static LayoutParts FindParts(const engine::GameObject& root, const ParkingLevelData& data);

    // Where the straight run into the spot begins: kRunUp metres before its entrance.
    static engine::Vector3 RunUpPoint(const ParkingSpotData& spot);
    // The middle of the spot's open end, as far in from its end as the finish volume is deep.
    static engine::Vector3 EntrancePoint(const ParkingSpotData& spot);
    // True when a vehicle at `at` facing `facing` stands on the spot's line before its
    // entrance with its back to it, so it backs straight in (a lot too tight to turn in).
    static bool BacksIntoSpot(engine::Vector3 at, engine::Vector3 facing, engine::Vector3 entrance, engine::Vector3 axis);

    // The ground is drivable; every barrier cuts a hole in it.
    static engine::NavMeshSource NavSource(const ParkingLevelData& data);
    static engine::NavMeshBuildSettings NavSettings();
};

}  // namespace game
