/*
 * Turns game events into analytics SDK calls: level start, completion and failure become
 * progression events, while unlocks and custom messages become design events. Awake makes the
 * newest component the shared instance, registers it as the receiver of the ad analytics' design
 * events and keeps its object alive across scene changes.
 */
#include "analytics/game_analytics_controller.h"

#include "ads/ads_analytics_controller.h"
#include "core/system/debug_extensions.h"
#include "core/scene/dont_destroy_on_load_instance.h"
#include "core/scene/find_objects.h"
#include "platform/analytics/game_analytics.h"

#include <exception>

namespace game {

using platform::GameAnalytics;
using platform::GAProgressionStatus;

GameAnalyticsController* GameAnalyticsController::Instance() {
    // Covers calls made while no instance is recorded, such as before Awake has run. A found one
    // is remembered, so the search is repeated only while there is none; callers must still check
    // for null.
    if (!_instance) _instance = engine::FindObjectOfType<GameAnalyticsController>();
    return _instance.get();
}

void GameAnalyticsController::Awake() {
    ClaimInstance();
    // Set on each Awake, so the ad analytics report through the same component that has just
    // become the shared instance.
    AdsAnalyticsController::designEvents = this;
    engine::DontDestroyOnLoadInstance::KeepObjectAlive(*this);
}

void GameAnalyticsController::LevelStartEvent(int levelNo, const std::string& mode) {
    // Level 7 in mode "parking" is sent as "LevelNo7" with "parking" beside it.
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Start, ProgressionName(levelNo), mode);
}

void GameAnalyticsController::LevelCompleteEvent(int levelNo, const std::string& mode) {
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Complete, ProgressionName(levelNo), mode);
}

void GameAnalyticsController::LevelFailEvent(int levelNo, const std::string& mode) {
    GameAnalytics::NewProgressionEvent(GAProgressionStatus::Fail, ProgressionName(levelNo), mode);
}

void GameAnalyticsController::UnlockOneWeaponOrVehicleOrPlayer(int completedLevelCount, int currentCoins, int playerNo) {
    try {
        // The counts go into the event's name and the player number into its value: 12 levels, 340
        // coins and player 3 give "playerpurchaselevel:12:coins:340" with the value 3.
        GameAnalytics::NewDesignEvent("playerpurchaselevel:" + std::to_string(completedLevelCount) + ":coins:" +
                                          std::to_string(currentCoins),
                                      static_cast<float>(playerNo));
    } catch (const std::exception& error) {
        engine::DebugExtensions::LogError(error.what());
        throw;
    }
}

void GameAnalyticsController::SendCustomEvent() { GameAnalytics::NewDesignEvent("world1:kill:robot:laser", 0.0f); }

void GameAnalyticsController::SendCustomEvent(const std::string& message) { GameAnalytics::NewDesignEvent(message); }

void GameAnalyticsController::SendCustomEvent(const std::string& message, const nlohmann::ordered_json& dic) {
    GameAnalytics::NewDesignEvent(message, dic);
}

}  // namespace game
