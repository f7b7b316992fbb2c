#pragma once

#include "app/command_line.h"
#include "content/game_scenes.h"
#include "core/settings.h"
#include "platform/content_server.h"

#include <memory>

namespace engine {
class Engine;
}

namespace game {

// The game as it stands once launched: the engine with the settings, the data folder and
// the game's scenes, and the window when one could open. No scene is loaded yet.
struct LaunchedGame {
    // Declared first, so that it stops after the engine is gone; null when off or not started.
    std::unique_ptr<platform::ContentServer> contentServer;
    std::unique_ptr<engine::Engine> engine;
    GameContent content;
    bool windowed = false;
};

// Starts the game for `options`: the window unless --headless or no display (said so in
// the log), the preference file (a damaged one is reported now), the application settings,
// the embedded content server (unless `contentServer.enabled` is false) and the scenes read
// from the assets.
LaunchedGame LaunchGame(const LaunchOptions& options);
// The shipped settings of the assets, overridden by the data folder's settings.json.
engine::Settings LoadSettings(const LaunchOptions& options);

}  // namespace game
