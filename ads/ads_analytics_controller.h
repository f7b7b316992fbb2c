#pragma once

#include "ads/design_event_sink.h"
#include "core/scene/interface_ref.h"
#include "core/scene/singleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
struct AdInfo;
}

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
    // Which of the two banner units an event is for; the name ends the banner event's name.
    enum class BannerAdTypes { _first = 0, _second = 1 };

    // The analytics wrapper that sends the events; it offers itself when it wakes.
    static inline engine::InterfaceRef<DesignEventSink> designEvents;

    static const char* EventName(AdType adType);
    // The banner prefix the ad facade's state asks for, followed by the banner's member name.
    static std::string BannerEventName(BannerAdTypes adType);
    // The "ad_impression" parameters, in the order the revenue reports are read in.
    static nlohmann::ordered_json MediationImpression(const platform::AdInfo& adInfo);
    static nlohmann::ordered_json DirectImpression(const std::string& adUnit, const platform::AdInfo& info,
                                                   std::int64_t adValueMicros);

    void SendCustomEvent(const std::string& eventName);
    void AdAnalysis(AdType adType);
    void AdAnalysis(BannerAdTypes adType);
    // The mediation network's revenue report; `adString` is not used. Dropped without a record.
    void PaidAdAnalytics(const std::string& adString, const platform::AdInfo* adInfo);
    // The direct network's revenue report for the ad unit `adString`, with the paid value in
    // millionths of the currency as the network reports it. Dropped without either.
    void PaidAdAnalytics(const std::string& adString, const platform::AdInfo* info,
                         std::optional<std::int64_t> adValue);

protected:
    // The event with its parameters, in their order, when there is a network and a wrapper;
    // a failure is logged and nothing is retried.
    void Send(const std::string& eventName, const nlohmann::ordered_json* parameters = nullptr);
};

}  // namespace game
