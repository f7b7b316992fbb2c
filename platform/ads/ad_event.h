#pragma once

#include "platform/ads/ad_format.h"

#include <string>

namespace platform {

// What the networks report about one ad.
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    double revenue = 0;
    std::string currency = "USD";
};

enum class AdEventKind { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, Clicked, RewardReceived, RevenuePaid };

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    AdInfo info;             // for loaded ads
    std::string errorMessage;  // LoadFailed, DisplayFailed
    int errorCode = 0;         // the HTTP status, or -1 when no answer came
};

}  // namespace platform
