#pragma once

#include "core/scene/game_object.h"
#include "core/scene/last_instance_wins.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "core/ui/text.h"
#include "gameplay/level_controller.h"
#include "gameplay/parking_events.h"

#include <string>
#include <vector>

namespace game {

// Runs one parking level of the "GamePlayParking_Mode" scene: the vehicle stands at the
// layout's start from creation on, the start button shows the parking spot, and the run
// ends in the spot's finish volume, on the fourth barrier hit or when the time is up. The
// run itself (countdown, pause, resets, result, rewarded ads) is LevelController's.
class GameManagerParkingMode : public LevelController,
                               public ParkingEvents,
                               public engine::LastInstanceWins<GameManagerParkingMode> {
public:
    static constexpr int kHighestUnlockableLevel = 59;
    static inline const std::string kParkingScene = "GamePlayParking_Mode";
    static inline const std::string kLevelsPath = "ParkingLevels/";
    static inline const std::string kPlayersPath = "Players 2/";
    static inline const std::string kLevelNoPrefix = "LEVEL ";

    // Set with the scene.
    engine::Ref<engine::GameObject> dayLight;          // shown at creation
    std::vector<engine::Ref<engine::GameObject>> hearts;  // the life markers; entry 0 is heart 1
    int _levelNo = 0;                                  // currentLevel + 1, as the player counts
    engine::Ref<engine::Text> levelNo;

    // Engine hooks.
    void Awake() override;
    void OnDestroy() override;

    // Back to the start point, facing the way it started.
    void BusRestPos() override;

    // What the vehicle's finish-line and barrier rules call.
    // The spot is the lot's one zone.
    void MissionComplete() override {
        ZoneReached();
        LevelController::MissionComplete();
    }
    void MissionFail(int reason) override { LevelController::MissionFail(reason); }
    void ExplainFailure(FailCause cause, const engine::Vector3& where) override {
        LevelController::ExplainFailure(cause, where);
    }
    engine::GameObject* Heart(int index) const override;

protected:
    const LevelMode& Mode() const override;
    // The parking spot appears.
    void ShowDestination() override;
    // The view stops following and the spot's success marker lights up.
    void Celebrate() override;
    // Three seconds, then the overlay.
    engine::Routine SuccessPause() override;
};

}  // namespace game
