#pragma once

namespace engine {
class Engine;
}

namespace game {

// The name of the first scene, loaded at launch.
inline constexpr const char* kStartSceneName = "Start";

// Registers every scene of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace game
