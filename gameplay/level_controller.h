#pragma once

#include "core/scene/behaviour.h"
#include "core/ui/button.h"
#include "core/ui/icon.h"
#include "core/scene/game_object.h"
#include "core/graphics/material.h"
#include "core/scene/ref.h"
#include "core/flow/routine.h"
#include "core/ui/text.h"
#include "core/flow/time_hold.h"
#include "core/scene/transform.h"
#include "core/math/vector3.h"
#include "frontend/scene_loader.h"
#include "frontend/sound_manager.h"
#include "gameplay/fail_cause.h"
#include "gameplay/level_info.h"
#include "gameplay/level_links.h"
#include "gameplay/level_mode.h"
#include "gameplay/run_stars.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

// The run of one level as both level controllers have it: the countdown and the typed
// objective, pause, the vehicle resets, leaving through the loading screen, the end of the
// run (coins, unlocks, achievements, play time, result overlays) and the rewarded ads. Each
// controller says through Mode() where its levels and progress live, builds its level with
// the creation steps below and adds what only its mode has through the hooks.
class LevelController : public engine::Behaviour {
public:
    // Failure reasons: 0 is a general failure; any other value is the countdown running out.
    static constexpr int kGeneralFailure = 0;
    static constexpr int kTimeUp = 1;
    // Which rewarded advertisement was asked for (currentReward). The skip-level button and
    // its reward both use SkipLevel.
    enum RewardKind : int { TripleCoins = 0, SkipLevel = 1 };
    // Progression statuses for SendGameAnalyticsEvent.
    enum ProgressionStatus : int { Start = 1, Complete = 2, Fail = 3 };

    static constexpr float kResetCooldown = 3;
    static constexpr float kMusicVolume = 0.4f;
    static constexpr int kFramesPerTypedCharacter = 2;
    static constexpr int kCountUpSteps = 50;
    static constexpr float kCountUpInterval = 0.02f;

    static inline const std::string kMenuScene = "MainMenu";
    static inline const std::string kTimeUpText = "Time's Up";
    static inline const std::string kLevelFailedText = "Level Failed";
    static inline const std::string kCannotPlayText = "This level cannot be played: ";
    static inline const std::string kNoReplayText = "No replay of this run";
    // How long the loading screen shows why a level is given up before the menu comes.
    static constexpr float kGiveUpNoticeSeconds = 0.75f;

    // Set with the scene.
    std::vector<std::string> levelsName;    // layout names by level number
    std::vector<std::string> playersNames;  // vehicle names by vehicle number
    // Level numbers from here on are the player's own levels: they pay no coins and unlock
    // nothing. Negative: every level is the game's.
    int playerLevelsFrom = -1;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> gameplayPanel;  // driving controls and labels
    engine::Ref<engine::GameObject> missionCompletePanel;
    engine::Ref<engine::GameObject> missionFailPanel;
    engine::Ref<engine::GameObject> objectivePanel;  // the briefing with the start button
    engine::Ref<engine::GameObject> loadingPanel;    // carries a SceneLoader
    bool isPassengerLoading = false;                 // set by the start button; nothing reads it
    engine::Ref<engine::GameObject> vehicleObj;
    engine::Ref<LevelInfo> levelInfo;
    engine::Ref<LevelFollowCamera> followCamera;
    std::shared_ptr<engine::Material> skyboxDay;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> coinsTextGameplay;
    engine::Ref<engine::Text> coinsTextGameover;
    engine::Ref<engine::Text> levelCompleteRewardText;
    engine::Ref<engine::Text> coinsTextGameComplete;
    engine::Ref<engine::Text> failReasonText;
    engine::Ref<engine::Text> failWhyText;  // under the heading: which rule ended the run
    // The failure overlay's map of where the run ended, with its marker (mission levels).
    engine::Ref<engine::GameObject> failSpot;
    engine::Ref<engine::Text> writeText;  // the typed objective
    engine::Ref<engine::Text> failText;   // banner for a failure about to happen
    engine::Ref<engine::Button> tripleRewardButton;
    // By the timer: how far ahead of the best run or behind the player reached a zone.
    engine::Ref<engine::GameObject> ghostSplit;
    engine::Ref<engine::Text> ghostSplitText;
    // The completed level's stars and, beside a small star each, what earned them or not.
    struct StarsShown {
        std::vector<engine::Ref<engine::Icon>> stars;
        std::vector<engine::Ref<engine::Icon>> marks;
        std::vector<engine::Ref<engine::Text>> reasons;
    };
    StarsShown starsShown;

    // Working state.
    int currentLevel = 0;
    int currentVehicle = 0;
    int currentMode = 0;
    int startCoins = 0;
    int startTime = 0;  // game clock, whole seconds, when the play time was last counted
    int levelReward = 0;
    int timeLeft = 0;
    int currentReward = 0;
    // The passenger stops of mission levels.
    int i = 0;        // next passenger to start walking
    int eventNo = 0;  // the waypoint event that starts the next walker
    int j = 0;        // next seat to fill
    bool isGameOver = false;
    engine::Coroutine timerCoroutine;
    engine::Coroutine writeTextCoroutine;
    float resetTime = kResetCooldown;  // game clock from which the next vehicle reset is allowed

    // Buttons.
    void StartGame();
    void Pause();
    void Resume();
    void Home();
    void Restart();
    void Next();
    void ResetCar();
    virtual void BusRestPos() = 0;
    void SwitchCameraView();  // the driving panel's VIEW button: chase or high view
    // The result overlays' WATCH REPLAY: the run just ended, played back in a window of its own.
    void WatchReplay();
    void WatchVideoFor3xCoins();
    void WatchVideoForSkipLevel();

    // The end of the run; the first of them wins.
    void MissionComplete();
    void MissionFail(int reason);
    // A zone of the run (the pick-up, the drop-off, the parking spot) was reached now.
    void ZoneReached();
    // The game times (Time::timeAsDouble) each zone was reached at, in order.
    const std::vector<double>& zonesReachedAt() const { return zonesReachedAt_; }
    void SendGameAnalyticsEvent(int progressionStatus);
    // The mode as the analytics records it: "mission", "parking".
    std::string AnalyticsMode() const;
    void CalculateGameTime();
    // Grants the reward recorded in currentReward: once per watched advertisement.
    void RewardUser();

    engine::Routine TimerCoroutine();
    engine::Routine WriteTextCoroutine(std::string str);
    // Which rule is ending the run and where; the failure overlay says so. The first
    // explanation stands unless the countdown ends the run (then it is the clock).
    void ExplainFailure(FailCause cause, const engine::Vector3& where);
    FailCause failCause() const { return failCause_; }
    const engine::Vector3& failWhere() const { return failWhere_; }
    // Switches the view off and fails three seconds later.
    engine::Routine CallMissionFail(int reason);

    bool PlayingOwnLevel() const { return playerLevelsFrom >= 0 && currentLevel >= playerLevelsFrom; }
    // The layout names of the player's own levels start with it: "my/<file name>".
    static constexpr const char* kOwnLevelPrefix = "my/";
    // The file name of the player's own level being played; empty for one of the game's.
    std::string OwnLevelName() const;
    // The stars of the run as it stands: the clock, and what the vehicle's tally counted.
    RunStars StarsOfTheRun() const;

    // "m : ss" with the seconds padded to two digits.
    static std::string FormatTime(int seconds);

protected:
    virtual const LevelMode& Mode() const = 0;
    // The start button's part that differs by mode: what the player drives to appears.
    virtual void ShowDestination() = 0;
    // How the mode marks a success once the coins are paid and the next level is unlocked.
    virtual void Celebrate() = 0;
    // The success routine from the moment the driving panel is hidden until the overlay.
    virtual engine::Routine SuccessPause() = 0;

    // Level creation, in the order a controller usually takes them. The ones returning bool
    // give up the level (AbandonLevel) and return false when it cannot be played.
    void PrepareScene();     // music volume, screen kept awake, time scale 1, the sky
    void ReadStoredLevel();  // level, vehicle and mode from the store; coins and clock at the start
    bool CreateLayout();     // the layout of currentLevel, shown, and its LevelInfo
    bool PlaceVehicle();     // the vehicle at the layout's start, its controls and the camera on it
    void StartCountdown();   // coin label, timeLeft and the countdown
    void ShowBriefing();     // the objective panel and its typewriter
    // A level that cannot be built: logs why, tells the player and takes them back to the menu.
    void AbandonLevel(const std::string& why);
    // Hands the loads `loader` makes for this level to LoadFailed.
    void WatchLoads(SceneLoader& loader);
    // A scene this level needs (its environment, the next level) did not load; the engine has
    // logged why, so the player is told and taken back to the menu.
    void LoadFailed(const std::string& sceneName, const std::string& error);

    // The cooldown both vehicle resets share; true when a reset may happen now.
    bool TakeResetTurn();
    bool TryResetVehicle();
    engine::Rigidbody* VehicleBody() const;
    engine::GameObject* FollowCameraObject() const;

    // Through the loading screen; with a notice, shown on it for kGiveUpNoticeSeconds at most.
    void LeaveLevel(const std::string& sceneName, const std::string& notice = {});
    int CoinBalance() const;

    // A one-shot effect of the sound hub, when the game has one.
    static void PlaySound(std::shared_ptr<engine::AudioClip> SoundManager::*clip);
    void ShowTime();  // the countdown label from timeLeft
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    static void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
    static void Place(engine::GameObject* object, const engine::Ref<engine::Transform>& where);

    engine::Vector3 velocity;  // saved at pause
    FailCause failCause_ = FailCause::None;
    engine::Vector3 failWhere_;
    engine::Ref<CarController> carController;

private:
    engine::Routine MissionCompleteRoutine();
    void ShowStars(const RunStars& stars);
    engine::Routine MissionFailRoutine();
    engine::Routine CountUp(engine::Text* label, int figure);
    void RequestRewardedAd(RewardKind kind);
    void LoadThroughLoadingScreen(const std::string& sceneName, const std::string& notice);
    void ReturnToMenuSaying(const std::string& reason);
    // Steps to the next level and stores it; false on the last one.
    bool AdvanceLevel();
    // Unlocks the level after this one unless it already is or the last one is reached.
    int UnlockNextLevel();
    // The unlock counter once this level is completed.
    int UnlockedAfterThisLevel() const;
    // The level's coins with the earnings they add to and the unlock they earn, in one
    // transaction (a kill between them would leave the earnings behind the coins for good);
    // answers the unlock counter.
    int PayLevelReward();
    void AddCoins(int amount);
    void AddEarnings(int balance);

    engine::TimeHold pauseHold_{"pause panel"};
    std::vector<double> zonesReachedAt_;
};

}  // namespace game
