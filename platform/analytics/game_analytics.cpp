/*
 * Packs progression and design events into small JSON objects and passes them to whichever
 * AnalyticsService is current at the time of the call. The methods are static and keep no state,
 * so initialization and its flag live in the service.
 */
#include "platform/analytics/game_analytics.h"

#include "platform/analytics/analytics_service.h"

namespace platform {

void GameAnalytics::Initialize() { AnalyticsService::Current().Initialize(); }

bool GameAnalytics::IsInitialized() { return AnalyticsService::Current().initialized(); }

void GameAnalytics::RequestTrackingAuthorization(const std::function<void(GATrackingAuthorization)>& listener) {
    // Answers before returning, on the caller's thread. The check is needed because calling an
    // empty std::function throws.
    if (listener) listener(GATrackingAuthorization::NotDetermined);
}

const char* GameAnalytics::StatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start: return "start";
        case GAProgressionStatus::Complete: return "complete";
        case GAProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                        const std::string& mode) {
    // A list of pairs that start with strings becomes a JSON object, and ordered_json keeps the
    // keys in this order.
    nlohmann::ordered_json event{{"kind", "progression"}, {"status", StatusName(status)}, {"progression", progression01}};
    // Without a mode the key is left out, not written as an empty string.
    if (!mode.empty()) event["mode"] = mode;
    AnalyticsService::Current().Record(std::move(event));
}

void GameAnalytics::NewDesignEvent(const std::string& eventName) {
    AnalyticsService::Current().Record({{"kind", "design"}, {"event", eventName}});
}

void GameAnalytics::NewDesignEvent(const std::string& eventName, float eventValue) {
    AnalyticsService::Current().Record({{"kind", "design"}, {"event", eventName}, {"value", eventValue}});
}

void GameAnalytics::NewDesignEvent(const std::string& eventName, const nlohmann::ordered_json& customFields) {
    AnalyticsService::Current().Record({{"kind", "design"}, {"event", eventName}, {"fields", customFields}});
}

}  // namespace platform
