#pragma once

#include "platform/ads/ad_creative.h"
#include "platform/server/http_route.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The server side of a simulated ad network: GET <prefix>/load?unit=U&format=F answers the
// next creative of that format from the inventory, in turn, or 204 (no fill) when the
// inventory has none. Called from the server's threads, so the turn is kept under a lock.
class AdNetworkRoute {
public:
    explicit AdNetworkRoute(std::vector<AdCreative> inventory);
    // The inventory document {"creatives": [creative, ...]}; a bad file is logged and gives an
    // empty inventory, which answers every load with no fill.
    static std::shared_ptr<AdNetworkRoute> FromFile(const std::filesystem::path& path);

    HttpAnswer Answer(const HttpExchange& exchange);
    // A route function sharing this inventory and its turn.
    static HttpRoute Route(std::shared_ptr<AdNetworkRoute> network);

    size_t inventorySize() const { return inventory_.size(); }

private:
    std::vector<AdCreative> inventory_;
    std::mutex turnMutex_;
    size_t turn_ = 0;
};

}  // namespace platform
