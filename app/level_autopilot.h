#pragma once

#include "app/autopilot_driver.h"
#include "core/scene/ref.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class LevelController;

// What one autopiloted level run came to.
struct LevelRunResult {
    std::string mode;  // "mission" or "parking"
    int level = 0;
    bool complete = false;
    std::string reason;  // why it failed; empty when complete
    int coinsBefore = 0;
    int coinsAfter = 0;
    double gameSeconds = 0;
    std::optional<uint32_t> seed;  // the engine's, for a run of its own (Run); a whole-game run says it once

    // One JSON object on one line; "seed" last when there is one.
    std::string Json() const;
};

// Plays one level as a player would: presses the scene's buttons through the event system and
// drives with the on-screen pedal and steering buttons. Each step is reported to the
// transcript as one line stamped with the game time. The engine must have the game's scenes
// registered; frames run at a fixed 60 Hz, as fast as they go. MissionAutopilot and
// ParkingAutopilot say how their mode's level is played.
class LevelAutopilot {
public:
    using Transcript = AutopilotDriver::Transcript;

    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kLoadBoundSeconds = 60;     // game time for the level to load and place the vehicle
    static constexpr int kPrepareBoundSeconds = 60;    // window only: real time a frame waits for a preparation
    static constexpr float kExtraBoundSeconds = 60;    // game time on top of the level's countdown
    static constexpr float kResultSettleSeconds = 4;   // Run lets the success overlay count up

    virtual ~LevelAutopilot() = default;

    // Stores `level` as the level to play and `vehicle` (0 first) as the vehicle, loads the
    // level scene, plays it and then gives the success overlay time to count up (and the
    // lifetime earnings to be stored).
    LevelRunResult Run(int level, int vehicle = 0);

    // Plays the level scene that something else has loaded or is loading (a menu, a level
    // selection, a loading screen): stores nothing and loads nothing. Runs frames until this
    // mode's level controller exists with its vehicle placed (a controller whose run is over,
    // or that is leaving through its loading screen, is passed over), plays it, and returns
    // on the frame the result overlay appears, without pressing anything on it. The result's
    // level is the controller's; a level that does not appear within kLoadBoundSeconds of
    // game time is reported as a failure.
    LevelRunResult PlayLoaded();
    // After a completed run: runs frames while the success overlay counts up and the
    // lifetime earnings are stored, as a player watches it before pressing on.
    void SettleResult();

    // From now on acts by `hands` (the keyboard, say) instead of the on-screen buttons.
    void ActBy(std::unique_ptr<AutopilotHands> hands) { driver_.ActBy(std::move(hands)); }

    // Runs one frame. A headless engine itself waits for the scenes it prepares, at a point
    // fixed by the game; with the window a scene being prepared is waited for in real time
    // first, until `prepareDeadline`, rather than outrun by frames. Either way the game clock
    // of a run does not depend on how fast the machine loads.
    static void StepFrame(engine::Engine& engine, std::chrono::steady_clock::time_point prepareDeadline);
    // The whole run's real-time bound. Once it has passed, the frame that notices asks the
    // game to quit, which ends every wait of the autopilots; nullopt: no bound.
    static void SetRunDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);
    static bool RunDeadlinePassed() { return runDeadlinePassed_; }
    static std::chrono::steady_clock::time_point PrepareDeadline();

protected:
    LevelAutopilot(engine::Engine& engine, std::string mode, Transcript transcript, AutopilotDriver::Speeds speeds);

    // This mode's running level controller, or null.
    virtual LevelController* Level() const = 0;
    virtual const std::string& SceneName() const = 0;
    virtual const char* LevelKey() const = 0;  // the stored level to play
    // The vehicle is placed: the mode's plan begins.
    virtual void Begin(LevelController& level) = 0;
    // One frame's decisions until the result overlay appears.
    virtual void Decide(LevelController& level) = 0;
    // Ends the run as failed: the level lacks what the autopilot needs to play it.
    void GiveUp(std::string reason) { giveUp_ = std::move(reason); }

    AutopilotDriver driver_;
    const std::string mode_;

private:
    static inline std::optional<std::chrono::steady_clock::time_point> runDeadline_;
    static inline bool runDeadlinePassed_ = false;
    LevelRunResult Play();
    // False once the run is decided, left or given up.
    bool Step();

    engine::Engine& engine_;
    LevelRunResult result_;
    engine::Ref<LevelController> level_;
    bool placed_ = false;
    bool levelSceneSeen_ = false;  // the level scene became active while waiting for the vehicle
    std::chrono::steady_clock::time_point prepareDeadline_;
    double loadBound_ = 0;  // unscaled game clock at which a level still not placed is given up
    float bound_ = 0;  // game clock at which the run is given up
    std::string giveUp_;
};

}  // namespace game
