/*
 * Settles the port and the "{content}" base URL around one server start. StartIfEnabled hands over
 * to Start when the setting allows it, and both leave ContentAddress with either the running
 * server's URL or the reason there is none. The caller owns the returned server.
 */
#include "app/content_server_launch.h"

#include "app/content_routes.h"
#include "core/system/logger.h"
#include "core/storage/settings.h"
#include "platform/server/content_address.h"

namespace game {

std::unique_ptr<platform::ContentServer> ContentServerLaunch::Start(const engine::Settings& settings,
                                                                    const std::filesystem::path& assetsDir,
                                                                    const std::filesystem::path& dataDir,
                                                                    std::optional<int> port) {
    platform::ContentAddress::SetBaseUrl("");
    platform::ContentServerOptions options;
    options.root = assetsDir / kSiteFolder;
    // A given port wins over the setting, and both pass the same range check: 70000 is logged and
    // becomes 0, which lets the system pick a free port.
    options.port = port.value_or(settings.Read<int>("contentServer.port"));
    if (options.port < 0 || options.port > 65535) {
        engine::Logger::Error("contentServer.port: " + std::to_string(options.port) +
                              " is not a port (0 to 65535); a free port is used");
        options.port = 0;
    }
    auto server = std::make_unique<platform::ContentServer>(options);
    // Routes go in before Start, so the server's threads find the list full from the first
    // request.
    for (ContentRoutes::Route& route : ContentRoutes::List(settings, options.root, dataDir))
        server->AddRoute(std::move(route.pathPrefix), std::move(route.route));
    if (!server->Start()) {
        platform::ContentAddress::SetUnavailable("it cannot listen on 127.0.0.1:" + std::to_string(options.port));
        return nullptr;
    }
    // Read from the server once it has started, because with port 0 the real port is not in
    // options.
    platform::ContentAddress::SetBaseUrl(server->baseUrl());
    return server;
}

std::unique_ptr<platform::ContentServer> ContentServerLaunch::StartIfEnabled(const engine::Settings& settings,
                                                                             const std::filesystem::path& assetsDir,
                                                                             const std::filesystem::path& dataDir) {
    if (settings.Read<bool>("contentServer.enabled")) return Start(settings, assetsDir, dataDir);
    platform::ContentAddress::SetUnavailable("contentServer.enabled is false");
    engine::Logger::Info("Content server: off (contentServer.enabled is false)");
    return nullptr;
}

}  // namespace game
