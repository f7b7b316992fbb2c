#pragma once

#include "platform/server/content_server.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class Settings;
}

namespace game {

// Starts the embedded content server the way the game and `--serve` both do: assets/remote/
// as the site, the port of `contentServer.port` (or `port` when given), the routes of
// ContentRoutes, and its base URL for the "{content}" addresses.
class ContentServerLaunch {
public:
    static constexpr const char* kSiteFolder = "remote";

    // The running server; nothing when it could not start (logged), and "{content}"
    // addresses are then unusable.
    static std::unique_ptr<platform::ContentServer> Start(const engine::Settings& settings,
                                                          const std::filesystem::path& assetsDir,
                                                          const std::filesystem::path& dataDir,
                                                          std::optional<int> port = std::nullopt);
    // The game's launch: starts it when `contentServer.enabled` (the default), otherwise
    // says so and leaves "{content}" addresses unusable.
    static std::unique_ptr<platform::ContentServer> StartIfEnabled(const engine::Settings& settings,
                                                                   const std::filesystem::path& assetsDir,
                                                                   const std::filesystem::path& dataDir);
};

}  // namespace game
