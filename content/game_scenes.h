#pragma once

#include "content/vehicle_template_builder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

class PlayerLevels;

// The name of the first scene, loaded at launch.
inline constexpr const char* kStartSceneName = "Start";

// What the level data on disk added to the game.
struct GameContent {
    std::vector<std::string> environments;  // scene names "offroad<N>"
    std::vector<std::string> levelsName;    // mission layout names, level 0 first
    std::vector<std::string> parkingLevelsName;  // parking layout names ("ParkingLevels/<name>"), level 0 first
    std::vector<std::string> playersNames;  // vehicle template names by vehicle number, refused files too
    std::vector<VehicleFile> vehicles;      // the files behind playersNames, in the same order
    std::shared_ptr<PlayerLevels> playerLevels;  // the player's own, numbered after the shipped ones

    // The layout names the level controller of a mode numbers: the shipped ones, then the
    // player's playable ones.
    std::vector<std::string> PlayedLevels(bool parking) const;
};

// The vehicles of the game, by vehicle number ("CurrentVehicle"); each has assets/vehicles/<name>.json.
const std::vector<std::string>& VehicleNames();

// Registers every scene and level template of the game with the engine, reading the level
// data under `assetsDir` (environments/, levels/mission/, levels/parking/, vehicles/).
GameContent RegisterGameScenes(engine::Engine& engine, const std::filesystem::path& assetsDir);

}  // namespace game
