#pragma once

#include "core/singleton.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// Turns ad events into analytics events, named after the ad kind and network, sent through
// GameAnalyticsController and only while the network is reachable: an event raised offline,
// or before the analytics wrapper exists, is lost.
class AdsAnalyticsController : public engine::Singleton<AdsAnalyticsController> {
public:
    // Each member's name is the event name.
    enum class AdType {
        admob_appopen,
        admob_interstitial,
        admob_interstitial_asrewarded,
        admob_rewarded,
        admob_rewarded_interstitial,
        mediated_appopen,
        mediated_interstitial,
        mediated_interstitial_adrewarded,
        mediated_rewarded,
        mediated_rewarded_interstitial,
    };
    static const char* EventName(AdType adType);

    void SendCustomEvent(const std::string& eventName);
    void AdAnalysis(AdType adType);

protected:
    // The event with its parameters, in their order, when there is a network and a wrapper;
    // a failure is logged and nothing is retried.
    void Send(const std::string& eventName, const nlohmann::ordered_json* parameters = nullptr);
};

}  // namespace game
