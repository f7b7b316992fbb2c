#pragma once

#include "ads/ads_analytics_controller.h"
#include "core/flow/event.h"
#include "core/scene/singleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct AdInfo;
}

namespace game {

// A second analytics provider's hook-up, kept for scenes that carry it: remote settings it
// would fetch and the same ad-analysis operations as AdsAnalyticsController. This game has
// no such provider: nothing fills or reads the settings, and the operations do nothing.
class VeskAnalysisManager : public engine::Singleton<VeskAnalysisManager> {
public:
    enum class RemoteSettingType { Number, Text, Boolean, Json };

    // One remote setting: its name, the kind of value and a default per kind, and the
    // event raised once its value has been fetched.
    struct RemoteSetting {
        std::string name;
        RemoteSettingType type = RemoteSettingType::Number;
        float defaultNumber = 0;
        std::string defaultText;
        bool defaultBoolean = false;
        std::string defaultJson;
        engine::Event<> onFetched;
    };

    std::vector<RemoteSetting> remoteSettings;
    RemoteSetting firstExtraSetting;
    RemoteSetting secondExtraSetting;
    engine::Event<> onInitialised;
    engine::Event<> onRemoteSettingsInitialised;
    bool sendAnalytics = true;

    void AdAnalysis(AdsAnalyticsController::AdType adType);
    void PaidAdAnalytics(const std::string& adString, const platform::AdInfo* adInfo);
    void PaidAdAnalytics(const std::string& adString, const platform::AdInfo* info, std::optional<std::int64_t> adValue);
};

}  // namespace game
