#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The kinds of ad the simulated networks serve; their names travel in the load requests
// and the creative documents.
enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };

inline const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
        case AdFormat::AppOpen: return "app_open";
        case AdFormat::Banner: return "banner";
    }
    return "interstitial";
}

inline std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                            AdFormat::AppOpen, AdFormat::Banner}) {
        if (name == AdFormatName(format)) return format;
    }
    return std::nullopt;
}

// Rewarded kinds pay when their countdown has run out.
inline bool IsRewardedFormat(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace platform
