#pragma once

#include "content/game_scenes.h"
#include "content/level_panels.h"
#include "content/parking_layout_builder.h"

namespace engine {
class Engine;
}

namespace game {

class GameManagerParkingMode;

// Builds the parking scene "GamePlayParking_Mode": the level controller with the panels every
// level has (LevelPanels), the three hearts and the level number on the driving panel, the
// follow camera, the daylight and the sky. Its preparation builds the navigation mesh of the
// parking level stored when the load starts.
class ParkingSceneBuilder {
public:
    static constexpr const char* kSceneName = "GamePlayParking_Mode";
    static constexpr const char* kHeartPrefix = "Heart";  // "Heart1" is heart 1
    static constexpr int kHearts = 3;
    static constexpr const char* kLevelNoLabel = "LevelNo";
    static constexpr const char* kDayLight = "DayLight";

    // Registers the scene with the parking layouts of `content` and their data.
    static void Register(engine::Engine& engine, const GameContent& content, ParkingLayoutBuilder::Catalogue catalogue);
    // Builds the scene's objects into the scene being built; returns the level controller.
    static GameManagerParkingMode* Build(const GameContent& content);
};

}  // namespace game
