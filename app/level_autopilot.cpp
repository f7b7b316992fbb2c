/*
 * Loads or joins a level scene and runs the game frame by frame until the level is won, lost, left
 * or given up. Run and PlayLoaded both go through Play, which resets the state of the last run and
 * repeats Step; Step runs one frame, looks for a reason to end, and otherwise hands the level to
 * the mode's Begin once and then to Decide every frame. The real-time deadline is static, so it is
 * shared by all autopilots in the process and checked after every frame that StepFrame runs.
 */
#include "app/level_autopilot.h"

#include "app/ad_watcher.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "core/ui/text.h"
#include "core/flow/time.h"
#include "gameplay/level_controller.h"
#include "gameplay/level_info.h"
#include "progress/preference_keys.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <thread>

namespace game {

using engine::Time;

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

int Coins() { return engine::PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0); }

}  // namespace

std::string LevelRunResult::Json() const {
    nlohmann::ordered_json out;
    out["mode"] = mode;
    out["level"] = level;
    out["result"] = complete ? "complete" : "fail";
    // The key is written even for a completed level, as null, so each line has the same shape.
    out["reason"] = complete ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(reason);
    out["coins_before"] = coinsBefore;
    out["coins_after"] = coinsAfter;
    // Kept to hundredths: 12.3456 is written as 12.35.
    out["game_seconds"] = std::round(gameSeconds * 100) / 100;
    if (seed) out["seed"] = *seed;
    // Reasons may quote file names, which are bytes: never let them stop the summary.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

LevelAutopilot::LevelAutopilot(engine::Engine& engine, std::string mode, Transcript transcript,
                               AutopilotDriver::Speeds speeds)
    : driver_(std::move(transcript), speeds), mode_(std::move(mode)), engine_(engine) {}

// The level and vehicle are stored before the scene is loaded, so they are in place when it
// starts. Play takes the level number from the controller, which is missing if the vehicle was not
// placed; setting it again here lets a failed load still name the level asked for. The game
// seconds are measured again as well, to take in the settling after a success.
LevelRunResult LevelAutopilot::Run(int level, int vehicle) {
    engine::PlayerPrefs::SetInt(LevelKey(), level);
    engine::PlayerPrefs::SetInt(PreferenceKeys::kCurrentVehicle, vehicle);
    driver_.Say("seed " + std::to_string(engine_.seed()));
    driver_.Say(mode_ + " " + std::to_string(level) + ": loading " + SceneName());
    engine::SceneManager::LoadScene(SceneName());
    const float start = Time::time();
    LevelRunResult result = Play();
    result.level = level;
    result.seed = engine_.seed();
    if (result.complete) SettleResult();
    result.gameSeconds = Time::time() - start;
    return result;
}

LevelRunResult LevelAutopilot::PlayLoaded() {
    driver_.Say(mode_ + ": waiting for " + SceneName());
    return Play();
}

void LevelAutopilot::SettleResult() {
    // 4 s at 60 frames a second is 240 frames.
    for (int frame = 0; frame < static_cast<int>(kResultSettleSeconds / kFrame); ++frame) StepFrame(engine_, {});
}

void LevelAutopilot::StepFrame(engine::Engine& engine, std::chrono::steady_clock::time_point prepareDeadline) {
    // A default time point is the clock's epoch, already past, so callers that pass {} do not wait
    // here at all.
    if (!engine.options().headless)
        while (engine.scenes().IsPreparing() && std::chrono::steady_clock::now() < prepareDeadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    engine.Frame(kFrame);
    AdWatcher::AfterFrame();
    // The flag makes the quit a single request: later frames find it set and skip this, until
    // SetRunDeadline clears it.
    if (runDeadline_ && !runDeadlinePassed_ && std::chrono::steady_clock::now() >= *runDeadline_) {
        runDeadlinePassed_ = true;
        engine::Logger::Error("The run's real-time bound is spent; the game is asked to quit");
        engine.Quit();
    }
}

void LevelAutopilot::SetRunDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
    runDeadline_ = deadline;
    runDeadlinePassed_ = false;
}

std::chrono::steady_clock::time_point LevelAutopilot::PrepareDeadline() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(kPrepareBoundSeconds);
}

LevelRunResult LevelAutopilot::Play() {
    // One autopilot may play several levels in turn, so whatever the last run left behind is
    // cleared before the first Step.
    result_ = LevelRunResult{};
    result_.mode = mode_;
    result_.coinsBefore = Coins();
    level_ = nullptr;
    placed_ = false;
    levelSceneSeen_ = false;
    giveUp_.clear();
    const float start = Time::time();
    prepareDeadline_ = PrepareDeadline();
    // Measured on the unscaled clock, so a load during which game time is slowed or paused still
    // runs into its bound.
    loadBound_ = Time::unscaledTime() + kLoadBoundSeconds;
    while (Step()) {
    }
    // Whichever way Step ended the run, the controls are let go here, before the result is
    // reported.
    driver_.Release();
    result_.coinsAfter = Coins();
    result_.gameSeconds = Time::time() - start;
    driver_.Say(result_.complete ? mode_ + " complete" : mode_ + " failed: " + result_.reason);
    return result_;
}

// Runs one frame and then tests the endings in order, the first that holds giving the reason. A
// quit comes first, so a spent real-time deadline, noticed inside StepFrame, ends the run in the
// same step.
bool LevelAutopilot::Step() {
    // Once the vehicle is placed, scenes prepared meanwhile (the environment) load while the
    // frames run on, as they do for a player.
    StepFrame(engine_, placed_ ? std::chrono::steady_clock::time_point{} : prepareDeadline_);
    if (engine_.quitRequested()) {
        result_.reason = "the game quit";
        return false;
    }
    if (const std::string underAd = AdWatcher::Fault(); !underAd.empty()) {
        result_.reason = underAd;
        return false;
    }
    if (!placed_) {
        LevelController* level = Level();
        // A controller that is over or behind its loading panel may belong to the run before, so
        // the wait goes on past it.
        if (level && level->vehicleObj && level->levelInfo && !level->isGameOver && !Shown(level->loadingPanel)) {
            level_ = level;
            placed_ = true;
            result_.level = level->currentLevel;
            // With a countdown of 90 s the run is given up 150 s of game time after the vehicle is
            // placed.
            bound_ = Time::time() + static_cast<float>(level->levelInfo->levelTime) + kExtraBoundSeconds;
            driver_.Say("vehicle placed; countdown " + std::to_string(level->timeLeft) + " s");
            Begin(*level);
            return true;  // a plan Begin gave up on ends the run before the first decision
        }
        // A level that cannot be built sends the player back to the menu before the
        // vehicle is placed; that ends the wait at once.
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        const bool onLevelScene = active && active->name() == SceneName();
        levelSceneSeen_ = levelSceneSeen_ || onLevelScene;
        // Another active scene means the level was left only once the level scene has been seen;
        // before that it is just the menu or loading screen the level is entered from.
        if (levelSceneSeen_ && active && !onLevelScene) {
            result_.reason = "the level was left for '" + active->name() + "' before it could be played";
            return false;
        }
        if (Time::unscaledTime() > loadBound_) {
            result_.reason = "the level did not load";
            return false;
        }
        return true;
    }
    LevelController* level = level_.get();
    if (!level) {
        result_.reason = "the level was left";
        return false;
    }
    // The game can be over some frames before its panel shows; until one does, the run goes on and
    // Decide is still called.
    if (level->isGameOver && Shown(level->missionFailPanel)) {
        result_.reason = level->failReasonText ? level->failReasonText->text : std::string("failed");
        return false;
    }
    if (level->isGameOver && Shown(level->missionCompletePanel)) {
        driver_.Say("result overlay: " + mode_ + " complete");
        result_.complete = true;
        return false;
    }
    // Tested after the overlays, so a result already on screen counts over the autopilot's own
    // giving up.
    if (!giveUp_.empty()) {
        result_.reason = "the autopilot cannot play this level: " + giveUp_;
        return false;
    }
    if (Time::time() > bound_) {
        result_.reason = "the autopilot gave up: game-time bound reached";
        return false;
    }
    Decide(*level);
    return true;
}

}  // namespace game
