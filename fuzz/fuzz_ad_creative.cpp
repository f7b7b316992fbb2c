// What the simulated ad networks read: a creative as a load answers it (the client side),
// and the inventory file the server side serves its creatives from. A creative that was
// taken must come back unchanged from what the server sends of it.
#include "fuzz_input.h"
#include "platform/ads/ad_creative.h"
#include "platform/ads/ad_network_route.h"

#include <cstdlib>
#include <string>

namespace {

bool Same(const platform::AdCreative& a, const platform::AdCreative& b) {
    return a.title == b.title && a.picture == b.picture && a.link == b.link && a.revenue == b.revenue &&
           a.currency == b.currency && a.format == b.format;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto creative = platform::AdCreative::Parse(text, &error)) {
        const auto again = platform::AdCreative::Parse(creative->ToJson(), &error);
        if (!again || !Same(*creative, *again)) std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    const auto route = platform::AdNetworkRoute::FromFile(fuzz::AsFile(data, size, "inventory.json"));
    for (const char* format : {"interstitial", "rewarded", "banner"})
        route->Answer({"GET", "/networks/direct/load", {{"unit", "u"}, {"format", format}}, ""});
    return 0;
}
