/*
 * Serves ad creatives over HTTP from an inventory loaded once. FromFile builds the inventory,
 * Route wraps the shared object in a function for the server, and Answer checks a request before
 * it looks for a creative. Requests of every format advance the same turn, so loads of one format
 * affect where the search for another begins.
 */
#include "platform/ads/ad_network_route.h"

#include "core/storage/json_reader.h"
#include "core/system/logger.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

HttpAnswer Refusal(int status, std::string message) {
    return HttpAnswer{status, "application/json", nlohmann::json{{"error", std::move(message)}}.dump()};
}

}  // namespace

AdNetworkRoute::AdNetworkRoute(std::vector<AdCreative> inventory) : inventory_(std::move(inventory)) {}

// The vector is declared outside the try, so creatives gathered before a failure would still be
// used.
std::shared_ptr<AdNetworkRoute> AdNetworkRoute::FromFile(const std::filesystem::path& path) {
    std::vector<AdCreative> inventory;
    try {
        nlohmann::json document = engine::JsonReader::ParseFile(path, "ad inventory");
        // at() throws when the key is missing, which the handler below logs like an unreadable
        // file.
        for (const nlohmann::json& entry : document.at("creatives")) {
            std::string error;
            // The entry is turned back into text so that it passes through the same checks as any
            // other creative; one bad entry costs only itself.
            if (auto creative = AdCreative::Parse(entry.dump(), &error)) {
                inventory.push_back(std::move(*creative));
            } else {
                engine::Logger::Warning("Ad inventory " + path.string() + ": creative left out: " + error);
            }
        }
    } catch (const std::exception& failure) {
        engine::Logger::Error("Ad inventory " + path.string() + " could not be read: " + failure.what());
    }
    return std::make_shared<AdNetworkRoute>(std::move(inventory));
}

HttpAnswer AdNetworkRoute::Answer(const HttpExchange& exchange) {
    if (exchange.method != "GET") return Refusal(405, "only GET");
    // Just the end of the path is compared, so the route works under whatever prefix it is
    // mounted.
    if (!EndsWith(exchange.path, "/load")) return Refusal(404, "no such endpoint");
    auto unit = exchange.query.find("unit");
    auto formatName = exchange.query.find("format");
    std::optional<AdFormat> format =
        formatName == exchange.query.end() ? std::nullopt : AdFormatFromName(formatName->second);
    if (unit == exchange.query.end() || unit->second.empty() || !format) {
        return Refusal(400, "a load needs a unit and a known format");
    }
    // The lock covers both the search and the update of the turn; otherwise two loads at once
    // could start from the same position.
    std::lock_guard lock(turnMutex_);
    // With banner, rewarded, banner and a turn of 1, a banner load skips index 1, serves index 2
    // and sets the turn to (1 + 1 + 1) % 3 = 0. An empty inventory never enters the loop, so there
    // is no division by zero.
    for (size_t step = 0; step < inventory_.size(); ++step) {
        const AdCreative& creative = inventory_[(turn_ + step) % inventory_.size()];
        if (creative.format != *format) continue;
        turn_ = (turn_ + step + 1) % inventory_.size();
        return HttpAnswer{200, "application/json", creative.ToJson()};
    }
    return HttpAnswer{204, "application/json", ""};
}

// The returned function holds a shared pointer, so the network lives at least as long as its
// route.
HttpRoute AdNetworkRoute::Route(std::shared_ptr<AdNetworkRoute> network) {
    return [network = std::move(network)](const HttpExchange& exchange) { return network->Answer(exchange); };
}

}  // namespace platform
