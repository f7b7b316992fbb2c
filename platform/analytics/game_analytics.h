#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace platform {

enum class GAProgressionStatus { Start, Complete, Fail };
enum class GATrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

// The progression analytics SDK as the game calls it: progression and design events, each
// queued by the running engine's AnalyticsService (durable, sent in batches).
class GameAnalytics {
public:
    static void Initialize();
    static bool IsInitialized();
    // Asks for permission to track where a platform has such a question; this one has none
    // and answers NotDetermined at once.
    static void RequestTrackingAuthorization(const std::function<void(GATrackingAuthorization)>& listener);

    // `mode`, when given, is recorded beside the progression name (which stays as it is), so
    // the same level number of two game modes can be told apart.
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& mode = {});
    static void NewDesignEvent(const std::string& eventName);
    static void NewDesignEvent(const std::string& eventName, float eventValue);
    // Custom fields go with the event as they are, in their order.
    static void NewDesignEvent(const std::string& eventName, const nlohmann::ordered_json& customFields);

    static const char* StatusName(GAProgressionStatus status);
};

}  // namespace platform
