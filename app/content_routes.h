#pragma once

#include "platform/server/http_route.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace game {

// The endpoints the embedded content server answers besides the static files of
// assets/remote/: the simulated ad networks, the analytics collector... Whoever builds one
// adds it to List, and both the game's launch and `shuttle-trails --serve` serve it.
// Routes run on the server's threads: they must not touch the engine or the scenes.
class ContentRoutes {
public:
    struct Route {
        std::string pathPrefix;  // "/networks/mediation"
        platform::HttpRoute route;
    };

    // `siteRoot` is the folder served as the static site (assets/remote/).
    static std::vector<Route> List(const engine::Settings& settings, const std::filesystem::path& siteRoot,
                                   const std::filesystem::path& dataDir);
};

}  // namespace game
