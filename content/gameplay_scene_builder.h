#pragma once

#include "content/game_scenes.h"
#include "content/level_panels.h"
#include "content/ui_parts.h"
#include "core/math/vector3.h"

#include <string>

namespace engine {
class Engine;
}

namespace game {

class GameManager;

// Builds the mission scene "GamePlay": the level controller with every panel, label, button
// and overlay it drives (the ones every level has from LevelPanels), the follow and minimap
// cameras, the guidance line, the effects and the on-screen driving controls.
class GameplaySceneBuilder {
public:
    static constexpr const char* kSceneName = "GamePlay";

    // Names of the scene's buttons (the objects carrying them).
    static constexpr const char* kStartButton = LevelPanels::kStartButton;
    static constexpr const char* kDoorButton = "DoorButton";
    // The rain's emitter, in the main camera's frame: ahead of it and below, so the drops
    // start above the camera and fall to the road in view.
    static constexpr engine::Vector3 kRainFromCamera{0, -4, 10};
    static constexpr float kRainDropsPerSecond = 1800;
    static constexpr const char* kPauseButton = LevelPanels::kPauseButton;
    static constexpr const char* kResetButton = LevelPanels::kResetButton;
    static constexpr const char* kViewButton = LevelPanels::kViewButton;
    static constexpr const char* kResumeButton = LevelPanels::kResumeButton;
    static constexpr const char* kHomeButton = LevelPanels::kHomeButton;
    static constexpr const char* kRestartButton = LevelPanels::kRestartButton;
    static constexpr const char* kNextButton = LevelPanels::kNextButton;
    static constexpr const char* kTripleRewardButton = LevelPanels::kTripleRewardButton;
    static constexpr const char* kSkipLevelButton = LevelPanels::kSkipLevelButton;
    static constexpr const char* kRaceButton = UiParts::kRaceButton;
    static constexpr const char* kBrakeButton = UiParts::kBrakeButton;
    static constexpr const char* kLeftButton = UiParts::kLeftButton;
    static constexpr const char* kRightButton = UiParts::kRightButton;
    static constexpr const char* kGearButton = UiParts::kGearButton;

    static constexpr float kEnvironmentLoadSeconds = 3;  // the environment loader's minimum display time
    static constexpr float kSceneLoadSeconds = LevelPanels::kSceneLoadSeconds;

    // Registers "GamePlay" with the level and vehicle names of `content`.
    static void Register(engine::Engine& engine, const GameContent& content);
    // Builds the scene's objects into the scene being built; returns the level controller.
    static GameManager* Build(const GameContent& content);
};

}  // namespace game
