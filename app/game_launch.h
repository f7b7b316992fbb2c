#pragma once

#include "app/command_line.h"
#include "content/game_scenes.h"
#include "core/storage/settings.h"
#include "platform/server/content_server.h"

#include <filesystem>
#include <memory>
#include <vector>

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
    // The window was asked for and a display is there, but it could not open (no OpenGL):
    // said on stderr and in a message box; the game does not go on without it.
    bool windowFailed = false;
};

// Starts the game for `options`: the window unless --headless or no display (said so in
// the log), the preference file (a damaged one is reported now), the application settings,
// the embedded content server (unless `contentServer.enabled` is false) and the scenes read
// from the assets.
LaunchedGame LaunchGame(const LaunchOptions& options);
// The operator's settings override, which upgrades never touch.
inline constexpr const char* kOperatorSettingsFile = "/etc/shuttle-trails/settings.json";
// The files over the shipped settings, lowest first: the operator's, then the player's
// (PlayerSettingsFile, or the data folder's settings.json when that is missing or when
// --data-dir named the folder).
std::vector<std::filesystem::path> SettingsOverrides(const LaunchOptions& options,
                                                     const std::filesystem::path& operatorFile = kOperatorSettingsFile);
// The shipped settings of the assets under SettingsOverrides.
engine::Settings LoadSettings(const LaunchOptions& options);

}  // namespace game
