#pragma once

#include "app/ad_watcher.h"
#include "app/autopilot_driver.h"
#include "app/level_autopilot.h"
#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// Plays the whole game as a person does, from the start scene: answers the consent question
// and accepts the privacy policy when they are asked; then, for mission mode and then parking
// mode, presses play, the mode, the garage's select button and the highest level the grid
// lets them choose, plays it, goes on with the result's next button until `levelsPerMode`
// levels are played (fewer when next leads back to the menu because the mode has no more
// levels) and goes home to the menu. A failed level ends its mode. Every wait for a panel or
// a scene is bounded: one that never comes up ends the run and says what was waited for.
//
//     GameAutopilot pilot(engine, print, 3);
//     GameAutopilot::Result run = pilot.Run();  // opens "Start" and plays
//     std::puts(run.Json().c_str());
class GameAutopilot {
public:
    using Transcript = AutopilotDriver::Transcript;

    static constexpr int kDefaultLevels = 3;
    // Game seconds of frames a panel or a scene is waited for (a loading screen takes 2 or 3).
    static constexpr int kWaitSeconds = 30;
    // Frames a level grid's buttons keep their size before they count as popped in.
    static constexpr int kSettledFrames = 5;
    // Real seconds a whole run may take (autopilot.realTimeBoundSeconds): the game time of
    // every wait is bounded, but a server that answers slowly stops game time meanwhile.
    static constexpr const char* kRealTimeBoundSetting = "autopilot.realTimeBoundSeconds";

    struct Result {
        std::vector<LevelRunResult> levels;     // in the order played
        std::string reason;                     // why the run stopped short; empty when it did not
        std::vector<std::string> stoppedEarly;  // modes that ran out of levels before `levelsPerMode`
        bool consentAsked = false;
        bool policyAsked = false;
        int coins = 0;  // the balance at the end
        int rewardButtonsRefused = 0;  // offline: reward buttons pressed that answered without an ad
        bool tripleCoinsPaid = false;  // the one triple-coins press of the run paid
        // What the ad system showed and paid in the run (zeros when it has no networks).
        struct Ads {
            int interstitial = 0, rewarded = 0, app_open = 0, banner_loads = 0, rewards_paid = 0;
        } ads;
        std::filesystem::path dataDir;
        uint32_t seed = 0;  // the engine's: the same seed on the same data plays the same run
        // Why some progress of the run did not reach the progress file; empty when all did.
        std::string progressProblem;

        // Every level played was completed, at least one was, and nothing stopped the run.
        bool complete() const;
        // One JSON object on one line; each level as LevelRunResult::Json has it.
        std::string Json() const;
    };

    GameAutopilot(engine::Engine& engine, Transcript transcript, int levelsPerMode = kDefaultLevels);

    // Opens the start scene and plays; a run that was not stopped ends in the main menu.
    Result Run();

private:
    struct Mode {
        std::string name;
        const char* modeButton;
        bool parking;
        const std::string& scene;
        LevelAutopilot& pilot;
    };

    // Consent, the main menu and the policy.
    bool StartUp();
    // False when the run cannot go on; a failed level only ends its mode.
    bool PlayMode(const Mode& mode);
    bool OpenLevelGrid(const Mode& mode);
    bool ChooseHighestOpenLevel(const Mode& mode);
    enum class AfterNext { NextLevel, Menu, Stopped };
    // Presses NEXT and waits for what it leads to: the next level scene, or the menu when
    // the mode has no more levels.
    AfterNext PressNext(const Mode& mode);
    bool GoHome();
    // Once a run, on a completed mission level: 3X REWARD, the rewarded ad watched to the end.
    void TryTripleCoins();

    // Offline (game_autopilot_offline.cpp): presses the reward buttons a player meets and
    // checks that each answers without an ad and pays nothing.
    bool TryStoresOffline();
    bool TryCoinStoreOffline();
    bool TryResultRewardOffline();
    // Presses `button`; `answer` must hold within a few frames and no coin be paid.
    bool ExpectRefused(const char* button, const std::function<bool()>& answer, const std::string& what);
    // A rewarded-ad button: the facade's refusal.
    bool ExpectNoAd(const char* button);

    bool PressWhenShown(const char* button);
    // Runs frames until `done`, at most kWaitSeconds of them; false, with the reason kept,
    // when it does not happen or the game quits.
    bool RunUntil(const std::function<bool()>& done, const std::string& what);
    // The scene active with its objects started.
    bool WaitForScene(const std::string& name);
    bool Stop(const std::string& reason);

    engine::Engine& engine_;
    AutopilotDriver driver_;  // the stamped transcript lines and the presses
    const int levelsPerMode_;
    MissionAutopilot mission_;
    ParkingAutopilot parking_;
    Result result_;
    AdWatcher ads_;
    bool tripleTried_ = false;
};

}  // namespace game
