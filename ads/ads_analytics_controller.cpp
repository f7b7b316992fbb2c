/*
 * Turns ad impressions and paid revenue into analytics events. An ad type or banner slot becomes
 * an event name, a paid ad becomes a JSON payload under one shared name, and both leave through
 * Send. Send drops an event when there is no internet or no sink and logs a sink that throws, so a
 * failed report does not interrupt the ad flow that raised it.
 */
#include "ads/ads_analytics_controller.h"

#include "ads/show_ads_controller.h"
#include "core/system/logger.h"
#include "platform/ads/ad_event.h"

#include <exception>

namespace game {

namespace {

constexpr const char* kImpressionEvent = "ad_impression";

}  // namespace

// These strings are the event names that the sink receives, so changing one splits its statistics
// from those gathered before.
const char* AdsAnalyticsController::EventName(AdType adType) {
    switch (adType) {
        case AdType::admob_appopen: return "admob_appopen";
        case AdType::admob_interstitial: return "admob_interstitial";
        case AdType::admob_interstitial_asrewarded: return "admob_interstitial_asrewarded";
        case AdType::admob_rewarded: return "admob_rewarded";
        case AdType::admob_rewarded_interstitial: return "admob_rewarded_interstitial";
        case AdType::mediated_appopen: return "mediated_appopen";
        case AdType::mediated_interstitial: return "mediated_interstitial";
        case AdType::mediated_interstitial_adrewarded: return "mediated_interstitial_adrewarded";
        case AdType::mediated_rewarded: return "mediated_rewarded";
        case AdType::mediated_rewarded_interstitial: return "mediated_rewarded_interstitial";
    }
    return "unknown";
}

std::string AdsAnalyticsController::BannerEventName(BannerAdTypes adType) {
    const ShowAdsController* facade = ShowAdsController::Instance();
    // The name follows the facade's settings at the time of the call, and mediation outranks the
    // banner count: mediated with _second gives ad_banner_mediated_second, SingleBanner with
    // _first gives ad_banner_admob_single_first. Without a facade the double prefix stays.
    std::string prefix = "ad_banner_admob_double";
    if (facade && facade->doShowMediatedBanner) prefix = "ad_banner_mediated";
    else if (facade && facade->bannerCountType == BannerCountType::SingleBanner) prefix = "ad_banner_admob_single";
    return prefix + (adType == BannerAdTypes::_first ? "_first" : "_second");
}

nlohmann::ordered_json AdsAnalyticsController::MediationImpression(const platform::AdInfo& adInfo) {
    // The ordered JSON type keeps the keys in the order they are added here; the plain one would
    // sort them.
    nlohmann::ordered_json parameters;
    parameters["ad_platform"] = "max";
    parameters["ad_source"] = adInfo.networkName;
    parameters["ad_unit_name"] = adInfo.adUnitIdentifier;
    parameters["ad_format"] = adInfo.adFormat;
    parameters["currency"] = "USD";
    parameters["value"] = adInfo.revenue;
    return parameters;
}

nlohmann::ordered_json AdsAnalyticsController::DirectImpression(const std::string& adUnit, const platform::AdInfo& info,
                                                               std::int64_t adValueMicros) {
    nlohmann::ordered_json parameters;
    parameters["ad_platform"] = "admob";
    parameters["ad_source"] = "admob";
    parameters["ad_unit_name"] = adUnit;
    parameters["ad_format"] = info.adFormat;
    parameters["currency"] = "USD";
    parameters["value"] = adValueMicros;
    return parameters;
}

void AdsAnalyticsController::SendCustomEvent(const std::string& eventName) { Send(eventName); }

void AdsAnalyticsController::AdAnalysis(AdType adType) { Send(EventName(adType)); }

void AdsAnalyticsController::AdAnalysis(BannerAdTypes adType) { Send(BannerEventName(adType)); }

// The mediation form: the unit name comes from adInfo, so the string argument is not used.
void AdsAnalyticsController::PaidAdAnalytics(const std::string& /*adString*/, const platform::AdInfo* adInfo) {
    if (!adInfo) return;
    const nlohmann::ordered_json parameters = MediationImpression(*adInfo);
    Send(kImpressionEvent, &parameters);
}

void AdsAnalyticsController::PaidAdAnalytics(const std::string& adString, const platform::AdInfo* info,
                                             std::optional<std::int64_t> adValue) {
    // A missing value sends nothing at all, rather than an impression worth zero.
    if (!info || !adValue) return;
    const nlohmann::ordered_json parameters = DirectImpression(adString, *info, *adValue);
    Send(kImpressionEvent, &parameters);
}

// Null parameters mean a bare event. Otherwise they point at the caller's local object, so the
// pointer must not be kept after the call.
void AdsAnalyticsController::Send(const std::string& eventName, const nlohmann::ordered_json* parameters) {
    // An event raised offline is dropped, not queued for later.
    if (!ShowAdsController::IsInternetAvailable()) return;
    try {
        DesignEventSink* analytics = designEvents.get();
        if (!analytics) return;
        if (parameters) analytics->SendCustomEvent(eventName, *parameters);
        else analytics->SendCustomEvent(eventName);
    } catch (const std::exception& error) {
        engine::Logger::Error("Ad analytics event " + eventName + " not sent: " + error.what());
    }
}

}  // namespace game
