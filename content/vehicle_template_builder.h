#pragma once

#include "core/scene/object_template.h"
#include "core/scene/transform.h"
#include "core/scene/scene_recipe.h"
#include "platform/vehicle/vehicle_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// One vehicle file: its name (the file's, the template's), what it holds, and its model
// (assets/models/<name>.gltf; see assets/models/README.md for the node names). A file that
// was refused keeps its place in the list (vehicles are stored by number), with no template.
struct VehicleFile {
    std::string name;
    platform::VehicleData data;
    std::filesystem::path model;
    bool refused = false;
};

// Turns assets/vehicles/<name>.json into the object templates "Players/<name>" (mission
// levels) and "Players 2/<name>" (parking levels): the physics vehicle tagged "Player" with
// its contact rules, doors, seats and boarding path, drawn with its model (or, when the
// model does not load, with boxes and cylinders).
class VehicleTemplateBuilder {
public:
    static constexpr const char* kResourcePrefix = "Players/";
    static constexpr const char* kParkingResourcePrefix = "Players 2/";
    static constexpr int kSeats = 8;  // the most passengers a layout may have

    static constexpr const char* kCage = "Cage";
    static constexpr const char* kSeatsGroup = "Seats";
    static constexpr const char* kBoardingPath = "BoardingPath";

    // Registers a template under both prefixes for each named file in `folder` that loads;
    // one that fails is logged and gets no template. Returns one entry per name, in the order
    // given, so that a refused file moves no other vehicle to another number.
    static std::vector<VehicleFile> Register(const std::filesystem::path& folder, const std::vector<std::string>& names);
    static std::vector<std::string> Names(const std::vector<VehicleFile>& vehicles);
    static engine::ObjectTemplate Template(VehicleFile vehicle);
    static void Build(engine::GameObject& root, const VehicleFile& vehicle);
    // The body, windows, lights and wheels, without physics: what the garage shows too.
    // Returns the wheels, in the order of the file's wheels.
    static std::vector<engine::Transform*> BuildLook(engine::GameObject& root, const VehicleFile& vehicle);
    // Reads the vehicles' models (scene preparation calls it, so building finds them read).
    static void LoadModels(const std::vector<VehicleFile>& vehicles);
    // A scene preparation that does only that.
    static decltype(engine::SceneRecipe::prepare) ModelsLoader(std::vector<VehicleFile> vehicles);
};

}  // namespace game
