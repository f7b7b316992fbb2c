#include "app/content_routes.h"

namespace game {

std::vector<ContentRoutes::Route> ContentRoutes::List(const engine::Settings&, const std::filesystem::path&) {
    std::vector<Route> routes;
    // One line per endpoint, e.g.
    //   routes.push_back({"/networks/mediation", MediationNetworkEndpoint(settings)});
    return routes;
}

}  // namespace game
