#include "ads/ads_analytics_controller.h"

#include "ads/show_ads_controller.h"
#include "analytics/game_analytics_controller.h"
#include "core/logger.h"

#include <exception>

namespace game {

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

void AdsAnalyticsController::SendCustomEvent(const std::string& eventName) { Send(eventName); }

void AdsAnalyticsController::AdAnalysis(AdType adType) { Send(EventName(adType)); }

void AdsAnalyticsController::Send(const std::string& eventName, const nlohmann::ordered_json* parameters) {
    if (!ShowAdsController::IsInternetAvailable()) return;
    try {
        GameAnalyticsController* analytics = GameAnalyticsController::Instance();
        if (!analytics) return;
        if (parameters) analytics->SendCustomEvent(eventName, *parameters);
        else analytics->SendCustomEvent(eventName);
    } catch (const std::exception& error) {
        engine::Logger::Error("Ad analytics event " + eventName + " not sent: " + error.what());
    }
}

}  // namespace game
