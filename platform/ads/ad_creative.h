#pragma once

#include "platform/ads/ad_format.h"

#include <optional>
#include <string>

namespace platform {

// One advertisement as a network's load endpoint describes it.
struct AdCreative {
    std::string title;
    std::string picture;  // absolute URL, or a path under the content root
    std::string link;     // opened when the player taps the creative
    double revenue = 0;   // what the impression pays, in the currency below
    std::string currency = "USD";
    AdFormat format = AdFormat::Interstitial;

    // Nothing when the text is not a creative document; `error` then says why.
    static std::optional<AdCreative> Parse(const std::string& text, std::string* error);
    std::string ToJson() const;
};

}  // namespace platform
