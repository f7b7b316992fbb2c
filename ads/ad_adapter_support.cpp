/*
 * Gives the ad adapters one way to reach analytics, contain failures and stop the game for an ad.
 * Singletons are looked up on each call, and a report is dropped when analytics is absent. No
 * state is kept here: the adapter owns the time hold and passes it in with each event.
 */
#include "ads/ad_adapter_support.h"

#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "core/flow/time_hold.h"

#include <exception>

namespace game {

using platform::AdEventKind;

ShowAdsController* AdAdapterSupport::Facade() { return ShowAdsController::Instance(); }

AdsAnalyticsController* AdAdapterSupport::Analytics() { return AdsAnalyticsController::Instance(); }

void AdAdapterSupport::ReportAd(AdsAnalyticsController::AdType adType) {
    if (AdsAnalyticsController* analytics = Analytics()) analytics->AdAnalysis(adType);
}

void AdAdapterSupport::ReportAd(AdsAnalyticsController::BannerAdTypes adType) {
    if (AdsAnalyticsController* analytics = Analytics()) analytics->AdAnalysis(adType);
}

void AdAdapterSupport::ReportRevenue(const std::string& unit, const platform::AdEvent& event,
                                     std::optional<std::int64_t> valueMicros) {
    AdsAnalyticsController* analytics = Analytics();
    if (!analytics) return;
    // Whether a value came along picks the overload: with micros the direct payload is built under
    // the given unit, without them the mediation payload, which takes its unit from event.info.
    if (valueMicros) analytics->PaidAdAnalytics(unit, &event.info, valueMicros);
    else analytics->PaidAdAnalytics(unit, &event.info);
}

bool AdAdapterSupport::Guarded(const char* adapter, const char* operation, const std::function<bool()>& call) {
    // Catches what derives from std::exception; anything else thrown goes on to the caller.
    try {
        return call();
    } catch (const std::exception& failure) {
        engine::Logger::Error(std::string(adapter) + "." + operation + ": " + failure.what());
        return false;
    }
}

void AdAdapterSupport::FollowFullScreenAd(engine::TimeHold& hold, const platform::AdEvent& event) {
    if (event.format == platform::AdFormat::Banner) return;
    if (event.kind == AdEventKind::Displayed) hold.Take();
    // A show that fails raised no Displayed: the hold, if out, belongs to the ad still up.
    if (event.kind == AdEventKind::Hidden) hold.GiveBack();
}

}  // namespace game
