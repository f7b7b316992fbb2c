#pragma once

#include "core/object_template.h"
#include "platform/vehicle_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// One vehicle file: its name (the file's, the template's) and what it holds. A file that was
// refused keeps its place in the list (vehicles are stored by number), with no template.
struct VehicleFile {
    std::string name;
    platform::VehicleData data;
    bool refused = false;
};

// Turns assets/vehicles/<name>.json into the object templates "Players/<name>" (mission
// levels) and "Players 2/<name>" (parking levels): the physics vehicle tagged "Player" with
// its contact rules, doors, seats and boarding path, drawn with boxes and cylinders.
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
    static engine::ObjectTemplate Template(const std::string& name, platform::VehicleData data);
    static void Build(engine::GameObject& root, const platform::VehicleData& data);
    // The body, windows, roof and wheels, without physics: what the garage shows too.
    static void BuildLook(engine::GameObject& root, const platform::VehicleData& data);
};

}  // namespace game
