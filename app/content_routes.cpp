#include "app/content_routes.h"

#include "platform/analytics_collector.h"

namespace game {

std::vector<ContentRoutes::Route> ContentRoutes::List(const engine::Settings&, const std::filesystem::path& dataDir) {
    std::vector<Route> routes;
    routes.push_back({platform::AnalyticsCollector::kPath,
                      platform::AnalyticsCollector::MakeRoute(dataDir / platform::AnalyticsCollector::kFileName)});
    // One line per endpoint, e.g.
    //   routes.push_back({"/networks/mediation", MediationNetworkEndpoint(settings)});
    return routes;
}

}  // namespace game
