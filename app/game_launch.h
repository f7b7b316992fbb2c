#pragma once

#include "app/command_line.h"
#include "content/game_scenes.h"

#include <memory>

namespace engine {
class Engine;
}

namespace game {

// The game as it stands once launched: the engine with the settings, the data folder and
// the game's scenes, and the window when one could open. No scene is loaded yet.
struct LaunchedGame {
    std::unique_ptr<engine::Engine> engine;
    GameContent content;
    bool windowed = false;
};

// Starts the game for `options`: the window unless --headless or no display (said so in
// the log), the preference file (a damaged one is reported now), the application settings
// and the scenes read from the assets.
LaunchedGame LaunchGame(const LaunchOptions& options);

}  // namespace game
