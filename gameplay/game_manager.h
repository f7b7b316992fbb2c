#pragma once

#include "core/behaviour.h"
#include "core/button.h"
#include "core/game_object.h"
#include "core/image.h"
#include "core/material.h"
#include "core/ref.h"
#include "core/routine.h"
#include "core/text.h"
#include "core/transform.h"
#include "core/vector2.h"
#include "core/vector3.h"
#include "gameplay/level_info.h"
#include "frontend/scene_loader.h"
#include "frontend/sound_manager.h"
#include "gameplay/level_links.h"
#include "gameplay/mission_events.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

// Runs one mission level of the "GamePlay" scene from its creation to the result: builds the
// layout, environment and vehicle, runs the countdown, the passenger stops and cutscenes,
// and ends the run with success or failure. Its operations are what the scene's buttons and
// the other gameplay parts call.
class GameManager : public MissionEvents {
public:
    static inline engine::Ref<GameManager> instance;

    // Failure reasons: 0 is a general failure; any other value is the countdown running out.
    static constexpr int kGeneralFailure = 0;
    static constexpr int kTimeUp = 1;
    // Which rewarded advertisement was asked for (currentReward). The skip-level button and
    // its reward both use SkipLevel.
    enum RewardKind : int { TripleCoins = 0, SkipLevel = 1 };
    // Progression statuses for SendGameAnalyticsEvent.
    enum ProgressionStatus : int { Start = 1, Complete = 2, Fail = 3 };

    static constexpr int kHighestUnlockableLevel = 19;
    static constexpr float kResetCooldown = 3;
    static constexpr float kCameraReturnSeconds = 15;
    static constexpr float kLevelCutSceneSeconds = 15;
    static constexpr float kWaterDriftPerSecond = 0.03f;
    static constexpr float kMusicVolume = 0.4f;
    static constexpr int kWalkOutSteps = 100;
    static constexpr float kWalkOutStep = 0.1f;  // world units per step
    static constexpr int kFramesPerWalkOutStep = 2;
    static constexpr int kFramesPerTypedCharacter = 2;
    static constexpr int kCountUpSteps = 50;
    static constexpr float kCountUpInterval = 0.02f;

    static inline const std::string kMenuScene = "MainMenu";
    static inline const std::string kGamePlayScene = "GamePlay";
    static inline const std::string kEnvironmentPrefix = "offroad";
    static inline const std::string kLevelsPath = "Levels/";
    static inline const std::string kPlayersPath = "Players/";
    static inline const std::string kWaterText = "You Can't Drive Bus in Water";
    static inline const std::string kTimeUpText = "Time's Up";
    static inline const std::string kLevelFailedText = "Level Failed";

    // Set with the scene.
    std::vector<std::string> environments;
    std::vector<std::string> levelsName;
    std::vector<std::string> playersNames;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> doorButton;
    engine::Ref<engine::GameObject> gameplayPanel;
    engine::Ref<engine::GameObject> missionCompletePanel;
    engine::Ref<engine::GameObject> missionFailPanel;
    engine::Ref<engine::GameObject> objectivePanel;
    engine::Ref<engine::GameObject> loadingPanel;  // carries a SceneLoader
    engine::Ref<engine::GameObject> blackScreen;
    engine::Ref<engine::GameObject> nightPanel;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> confettiObj;
    engine::Ref<engine::GameObject> waterSplash;
    bool isPassengerLoading = false;
    engine::Ref<engine::Transform> navarget;  // the guidance target of the moment
    engine::Ref<engine::GameObject> vehicleObj;

private:
    engine::Vector2 waterOffset;
    engine::Vector3 velocity;  // saved at pause

public:
    engine::Ref<LevelInfo> levelInfo;
    engine::Ref<LevelFollowCamera> followCamera;  // also carries the circling camera

private:
    engine::Ref<CarController> carController;

public:
    std::vector<std::shared_ptr<engine::Material>> waterMat;
    std::shared_ptr<engine::Material> skyboxDay;
    engine::Ref<engine::GameObject> rainObj;
    engine::Ref<engine::GameObject> navMeshPathDraw;
    engine::Ref<engine::GameObject> minimapcam;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> coinsTextGameplay;
    engine::Ref<engine::Text> coinsTextGameover;
    engine::Ref<engine::Text> levelCompleteRewardText;
    engine::Ref<engine::Text> coinsTextGameComplete;
    engine::Ref<engine::Text> failReasonText;
    engine::Ref<engine::Text> writeText;
    engine::Ref<engine::Text> failText;
    engine::Ref<engine::Image> parkingFillBar;
    engine::Ref<engine::Button> tripleRewardButton;
    engine::Ref<engine::GameObject> env;

    // Working state.
    int currentLevel = 0;
    int currentVehicle = 0;
    int currentMode = 0;
    int startCoins = 0;
    int startTime = 0;  // game clock, whole seconds, when the play time was last counted
    int levelReward = 0;
    int timeLeft = 0;
    int currentReward = 0;
    int i = 0;        // next passenger to start walking
    int eventNo = 0;  // the waypoint event that starts the next walker
    int j = 0;        // next seat to fill
    bool isGameOver = false;
    engine::Coroutine timerCoroutine;
    engine::Coroutine writeTextCoroutine;
    engine::Ref<SceneLoader> AssetLoader;  // loads the environment additively
    bool isEnvLoaded = false;
    float resetTime = kResetCooldown;  // game clock from which the next vehicle reset is allowed

    // Engine hooks.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Buttons.
    void StartGame();
    void Pause();
    void Resume();
    void Home();
    void Restart();
    void Next();
    void ResetCar();
    void BusRestPos();
    void DoorController();
    void WatchVideoFor3xCoins();
    void WatchVideoForSkipLevel();

    // Called by other gameplay parts.
    void LoadEnv();
    void SendGameAnalyticsEvent(int progressionStatus);
    void MissionComplete();
    void MissionFail(int reason) override;
    void WaterEnter() override;
    void CalculateGameTime();
    void RewardUser();
    void TruckParked(bool loading) override;
    void CutScene();
    void SetParent();
    void NextStart();
    void AssignPosition();
    void LaunchProjectile();
    void LevelCutScene() override;
    void LevelCutSceneOff();

    // What the vehicle's contact rules read.
    engine::GameObject* MissionFailPanel() const override { return missionFailPanel.get(); }
    engine::Image* ParkingFillBar() const override { return parkingFillBar.get(); }
    engine::Transform* TruckEndPos() const override { return levelInfo ? levelInfo->truckEndPos.get() : nullptr; }
    engine::GameObject* VehicleObj() const override { return vehicleObj.get(); }

    engine::Routine TimerCoroutine();
    engine::Routine WriteTextCoroutine(std::string str);
    engine::Routine CallMissionFail(int reason);
    engine::Routine UnloadingCutScene();

    // "m : ss" with the seconds padded to two digits.
    static std::string FormatTime(int seconds);

private:
    engine::Routine MissionCompleteRoutine();
    engine::Routine MissionFailRoutine();
    void RequestRewardedAd(RewardKind kind);
    engine::Routine CountUp(engine::Text* label, int figure);

    void ShowTime();
    // A one-shot effect of the sound hub, when the game has one.
    static void PlaySound(std::shared_ptr<engine::AudioClip> SoundManager::*clip);
    // Sends the player to a scene through the loading screen.
    void LoadThroughLoadingScreen(const std::string& sceneName);
    void LeaveLevel(const std::string& sceneName);
    // A level that cannot be built: says why and takes the player back to the menu.
    void AbandonLevel(const std::string& why);
    // Steps to the next level and stores it; false on the last one.
    bool AdvanceLevel();
    // Unlocks the level after this one unless it already is or the last one is reached.
    int UnlockNextLevel();
    void AddCoins(int amount);
    int CoinBalance() const;
    void AddEarnings(int balance);
    bool TryResetVehicle();
    engine::Rigidbody* VehicleBody() const;
    engine::GameObject* FollowCameraObject() const;
    void StartWalking(int passenger);
    void FinishBoarding();
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
    static void Place(engine::GameObject* object, const engine::Ref<engine::Transform>& where);
};

}  // namespace game
