/*
 * Builds the content server's list of endpoints, one for each simulated ad network, with its
 * answers read from a JSON file under the site folder.
 */
#include "app/content_routes.h"

#include "platform/ads/ad_network_route.h"

namespace game {

std::vector<ContentRoutes::Route> ContentRoutes::List(const engine::Settings&, const std::filesystem::path& siteRoot,
                                                      const std::filesystem::path&) {
    std::vector<Route> routes;
    // The simulated ad networks, each serving its inventory of creatives.
    for (const char* network : {"mediation", "direct"}) {
        // The name gives both path and file: "direct" answers at /networks/direct from
        // ads/direct.json.
        routes.push_back({std::string("/networks/") + network,
                          platform::AdNetworkRoute::Route(platform::AdNetworkRoute::FromFile(
                              siteRoot / "ads" / (std::string(network) + ".json")))});
    }
    return routes;
}

}  // namespace game
