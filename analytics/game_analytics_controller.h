#pragma once

#include "ads/design_event_sink.h"
#include "core/scene/behaviour.h"
#include "core/scene/last_instance_wins.h"
#include "core/scene/ref.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

// The thin wrapper every part of the game reports through: level start, complete and fail,
// an unlock event and design events, handed to the analytics SDK. The newest one is the
// shared instance and lives for the whole run.
class GameAnalyticsController : public engine::Behaviour,
                                public engine::LastInstanceWins<GameAnalyticsController>,
                                public DesignEventSink {
public:
    static inline engine::Ref<GameAnalyticsController>& _instance = LastInstanceWins::instance;
    // The shared instance, else any active one in the loaded scenes; may be none.
    static GameAnalyticsController* Instance();

    void Awake() override;

    // `mode` ("mission", "parking") goes with the event; its name stays "LevelNo<n>".
    void LevelStartEvent(int levelNo, const std::string& mode = {});
    void LevelCompleteEvent(int levelNo, const std::string& mode = {});
    void LevelFailEvent(int levelNo, const std::string& mode = {});
    // Logged and passed on when the SDK call fails.
    void UnlockOneWeaponOrVehicleOrPlayer(int completedLevelCount, int currentCoins, int playerNo);
    void SendCustomEvent();
    void SendCustomEvent(const std::string& message) override;
    void SendCustomEvent(const std::string& message, const nlohmann::ordered_json& dic) override;

    static std::string ProgressionName(int levelNo) { return "LevelNo" + std::to_string(levelNo); }
};

}  // namespace game
