#pragma once

#include "ads/ads_analytics_controller.h"
#include "platform/ads/ad_event.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class TimeHold;
}

namespace game {

class ShowAdsController;

// What the two ad adapters (mediation and direct) do alike: find the facade and ad
// analytics, report impressions and revenue, end an SDK call that throws quietly, and stop
// the game while one of their full-screen ads is on screen.
class AdAdapterSupport {
public:
    static ShowAdsController* Facade();
    // Ad analytics, when the run has it.
    static AdsAnalyticsController* Analytics();
    static void ReportAd(AdsAnalyticsController::AdType adType);
    static void ReportAd(AdsAnalyticsController::BannerAdTypes adType);
    // The paid revenue of an ad; the direct network also hands its value in micros.
    static void ReportRevenue(const std::string& unit, const platform::AdEvent& event,
                              std::optional<std::int64_t> valueMicros = std::nullopt);
    // The call's answer; a throw ends it as false, logged as "<adapter>.<operation>: why".
    static bool Guarded(const char* adapter, const char* operation, const std::function<bool()>& call);
    // Takes the hold as a full-screen ad opens and gives it back as it closes; banners
    // leave it alone.
    static void FollowFullScreenAd(engine::TimeHold& hold, const platform::AdEvent& event);
};

}  // namespace game
