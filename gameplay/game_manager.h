#pragma once

#include "core/scene/game_object.h"
#include "core/ui/image.h"
#include "core/scene/last_instance_wins.h"
#include "core/graphics/material.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "core/scene/transform.h"
#include "core/math/vector2.h"
#include "frontend/scene_loader.h"
#include "gameplay/level_controller.h"
#include "gameplay/mission_events.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Runs one mission level of the "GamePlay" scene from its creation to the result: builds the
// layout, environment and vehicle, runs the passenger stops and cutscenes, and ends the run
// with success or failure. What it shares with the parking level (countdown, pause, resets,
// result, rewarded ads) is LevelController's.
class GameManager : public LevelController, public MissionEvents, public engine::LastInstanceWins<GameManager> {
public:
    static constexpr int kHighestUnlockableLevel = 19;
    static constexpr float kCameraReturnSeconds = 15;
    static constexpr float kLevelCutSceneSeconds = 15;
    static constexpr float kWaterDriftPerSecond = 0.03f;
    static constexpr int kWalkOutSteps = 100;
    static constexpr float kWalkOutStep = 0.1f;  // world units per step
    static constexpr int kFramesPerWalkOutStep = 2;

    static inline const std::string kGamePlayScene = "GamePlay";
    static inline const std::string kEnvironmentPrefix = "offroad";
    static inline const std::string kLevelsPath = "Levels/";
    static inline const std::string kPlayersPath = "Players/";
    static inline const std::string kWaterText = "You Can't Drive Bus in Water";

    // Set with the scene.
    std::vector<std::string> environments;
    engine::Ref<engine::GameObject> doorButton;
    engine::Ref<engine::GameObject> blackScreen;
    engine::Ref<engine::GameObject> nightPanel;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> confettiObj;
    engine::Ref<engine::GameObject> waterSplash;
    engine::Ref<engine::Transform> navarget;  // the guidance target of the moment

private:
    engine::Vector2 waterOffset;

public:
    std::vector<std::shared_ptr<engine::Material>> waterMat;
    engine::Ref<engine::GameObject> rainObj;
    engine::Ref<engine::GameObject> navMeshPathDraw;
    engine::Ref<engine::GameObject> minimapcam;
    engine::Ref<engine::Image> parkingFillBar;
    engine::Ref<engine::GameObject> env;
    engine::Ref<SceneLoader> AssetLoader;  // loads the environment additively
    bool isEnvLoaded = false;

    // Engine hooks.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons.
    void BusRestPos() override;
    void DoorController();

    // Called by other gameplay parts.
    void LoadEnv();
    void MissionFail(int reason) override { LevelController::MissionFail(reason); }
    void ExplainFailure(FailCause cause, const engine::Vector3& where) override {
        LevelController::ExplainFailure(cause, where);
    }
    void WaterEnter() override;
    void TruckParked(bool loading) override;
    // Boarding: the passengers walk in one after another (three take over 20 s), the driving
    // panel hidden; Escape or a press seats the rest at once and brings the chase back.
    void CutScene();
    bool boarding() const { return boarding_; }
    void SetParent();
    void NextStart();
    void AssignPosition();
    void LaunchProjectile();
    // The mid-route cutscene: its camera turned on the bus (moved beside it when the bus is
    // out of its reach), the bus held, the driving panel hidden, for kLevelCutSceneSeconds
    // or until Escape or a press skips it. The bus then drives on as it was going, and the
    // countdown, which ran on, gets the seconds back.
    void LevelCutScene() override;
    void LevelCutSceneOff();
    bool cutSceneShowing() const { return cutSceneShowing_; }
    static constexpr float kCutSceneReach = 40;  // metres from its camera the bus may be and still be framed

    // What the vehicle's contact rules read.
    engine::GameObject* MissionFailPanel() const override { return missionFailPanel.get(); }
    engine::Image* ParkingFillBar() const override { return parkingFillBar.get(); }
    engine::Transform* TruckEndPos() const override { return levelInfo ? levelInfo->truckEndPos.get() : nullptr; }
    engine::GameObject* VehicleObj() const override { return vehicleObj.get(); }

    // The drop-off: the passengers walk out in 100 steps two frames apart, then the level is
    // won. Counted in frames, the walk takes 3.3 s at 60 frames a second but half a minute on
    // a machine drawing 7, the countdown running; Escape or a press skips to its end.
    engine::Routine UnloadingCutScene();
    bool walkingOut() const { return walkingOut_; }

protected:
    const LevelMode& Mode() const override;
    // The guidance line and minimap, the pick-up zone and its route markers.
    void ShowDestination() override;
    // The camera circles the vehicle and the confetti flies.
    void Celebrate() override;
    // The fill bar goes a second after the driving panel; the overlay two seconds later.
    engine::Routine SuccessPause() override;

private:
    void StartWalking(int passenger);
    void FinishBoarding();
    void SkipBoarding();
    void FrameTheVehicle(engine::Transform& camera) const;

    // Moves every passenger `steps` walk-out steps towards its end point.
    void WalkOut(int steps);

    bool cutSceneShowing_ = false;
    bool boarding_ = false;
    bool walkingOut_ = false;
    bool skipWalkOut_ = false;
    double cutSceneStartedAt_ = 0;
    engine::Vector3 heldVelocity_;
    engine::Vector3 heldSpin_;
};

}  // namespace game
