#include "app/content_routes.h"

#include "app/remote_configuration_view.h"
#include "content/ad_configuration_builder.h"
#include "core/storage/settings.h"

#include "platform/ads/ad_network_route.h"
#include "platform/analytics/analytics_collector.h"
#include "platform/analytics/analytics_dashboard.h"

namespace game {

std::vector<ContentRoutes::Route> ContentRoutes::List(const engine::Settings& settings, const std::filesystem::path& siteRoot,
                                                      const std::filesystem::path& dataDir) {
    std::vector<Route> routes;
    // The simulated ad networks, each serving its inventory of creatives.
    for (const char* network : {"mediation", "direct"}) {
        routes.push_back({std::string("/networks/") + network,
                          platform::AdNetworkRoute::Route(platform::AdNetworkRoute::FromFile(
                              siteRoot / "ads" / (std::string(network) + ".json")))});
    }
    // The analytics collector, appending what the game reports to a file in the data dir.
    routes.push_back({platform::AnalyticsCollector::kPath,
                      platform::AnalyticsCollector::MakeRoute(dataDir / platform::AnalyticsCollector::kFileName)});
    // The operators' page of what the collector stored.
    routes.push_back({platform::AnalyticsDashboard::kPath,
                      platform::AnalyticsDashboard::MakeRoute(dataDir / platform::AnalyticsCollector::kFileName)});
    // Beside it, the remote documents as the game reads them.
    auto remote = std::make_shared<RemoteConfigurationView>(
        siteRoot, RemoteConfigurationView::GameOf(settings),
        settings.Read<std::string>(AdConfigurationBuilder::kAddressSetting),
        settings.Get<nlohmann::json>("promo", nlohmann::json::object()));
    platform::HttpRoute view = [remote](const platform::HttpExchange& exchange) { return remote->Handle(exchange); };
    routes.push_back({RemoteConfigurationView::kPagePath, view});
    routes.push_back({RemoteConfigurationView::kApiPath, view});
    return routes;
}

}  // namespace game
