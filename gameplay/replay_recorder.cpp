/*
 * Records a level run frame by frame, or feeds a stored one back in. SceneBuilding decides which:
 * for a level scene it starts a waiting replay of the same mode, or else a new recording. While
 * recording, BeforeFrame stores the input, and AfterUpdate notes the pose and watches for the
 * result, upon which Finish writes the files. In playback, frames are taken through QueueNextFrame
 * until AfterUpdate finds them used up and measures the end. `state_` says which of these calls
 * act, and `replay_` holds the run in both cases.
 */
#include "gameplay/replay_recorder.h"

#include "core/input/action_input.h"

#include "core/system/application.h"
#include "core/storage/durable_file.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/storage/preference_store.h"
#include "core/scene/scene_manager.h"
#include "core/system/screen.h"
#include "core/scene/transform.h"
#include "core/flow/wall_clock.h"
#include "frontend/ghost_choice.h"
#include "gameplay/game_manager.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/ghost_run.h"
#include "gameplay/level_controller.h"
#include "progress/preference_keys.h"

#include <algorithm>
#include <ctime>
#include <system_error>

namespace game {

namespace {

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

std::string DateNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    // Largest unit first and in UTC, so that the dates sort by time as text.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

ReplayRecorder::ReplayRecorder(engine::Engine& engine, LevelCheck levelCheck)
    : engine_(engine), levelCheck_(std::move(levelCheck)) {
    listener_ = engine_.scenes().sceneBuilding.AddListener([this](std::string_view scene) { SceneBuilding(scene); });
}

// The listener holds `this`, so it must be gone before the recorder is.
ReplayRecorder::~ReplayRecorder() { engine_.scenes().sceneBuilding.RemoveListener(listener_); }

ReplayRecorder* ReplayRecorder::Current() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->GetSystem<ReplayRecorder>() : nullptr;
}

const std::string& ReplayRecorder::SceneOf(const std::string& mode) {
    return mode == "parking" ? GameManagerParkingMode::kParkingScene : GameManager::kGamePlayScene;
}

// Replay counts levels from 0 but file names from 1: level 4 of "mission" without a label gives
// "mission-5-" and the date.
std::string ReplayRecorder::FileNameFor(const Replay& replay, const std::string& date, const std::string& level) {
    return replay.mode + "-" + (level.empty() ? std::to_string(replay.level + 1) : level) + "-" + date + ".replay";
}

std::string ReplayRecorder::LevelLabel() const {
    const LevelController* level = controller_.get();
    const std::string own = level ? level->OwnLevelName() : "";
    // "Long lot" of the player's is kept as "my-Long lot", beside the game's numbered levels.
    return own.empty() ? std::to_string(replay_.level + 1) : "my-" + own;
}

// Gives the same path as BestFile for a level without a name of its own, so the two must stay in
// step.
std::filesystem::path ReplayRecorder::BestFileFor(const std::filesystem::path& dataDir, const std::string& mode, int level) {
    return dataDir / kFolder / kBestFolder / (mode + "-" + std::to_string(level + 1) + ".replay");
}

std::filesystem::path ReplayRecorder::BestFile() const {
    return engine_.dataDir() / kFolder / kBestFolder / (replay_.mode + "-" + LevelLabel() + ".replay");
}

// Takes over the run without starting it: the state stays Waiting, and QueueNextFrame gives
// nothing, until SceneBuilding sees a level scene of the replay's mode.
void ReplayRecorder::Play(Replay replay) {
    replay_ = std::move(replay);
    const auto bindings = replay_.preferences.find(kBindingsEntry);
    if (bindings != replay_.preferences.end()) {
        const auto* text = std::get_if<std::string>(&bindings->second);
        std::string problems;
        // The `false` turns exceptions off: text that is not JSON gives a discarded value instead
        // of a throw.
        const nlohmann::json stored = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        engine::ActionInput::Current().SetBindings(engine::InputBindings::FromJson(stored, &problems));
        if (!problems.empty()) engine::Logger::Warning("Replay: its controls: " + problems);
        replay_.preferences.erase(bindings);  // not a preference of the game's
    }
    state_ = State::Waiting;
    next_ = 0;
    playedEnd_.reset();
    engine::InputState::Current().BeginPlayback();
}

// Queues one frame and returns the real time it lasted, so that input and time go back in
// together. Nothing is returned when no replay is playing or its frames are used up.
std::optional<double> ReplayRecorder::QueueNextFrame() {
    if (state_ != State::Playing || next_ >= replay_.frames.size()) return std::nullopt;
    const engine::InputFrame& frame = replay_.frames[next_++];
    engine::InputState::Current().QueueFrame(frame);
    return frame.realDeltaSeconds;
}

void ReplayRecorder::SceneBuilding(std::string_view scene) {
    const bool mission = scene == GameManager::kGamePlayScene;
    if (!mission && scene != GameManagerParkingMode::kParkingScene) return;
    const std::string mode = mission ? "mission" : "parking";
    // A level of the other mode does not start a waiting replay, nor a recording; the replay goes
    // on waiting.
    if (state_ == State::Waiting && mode == replay_.mode) {
        // Random numbers and clock both shape the run, so they go back to their recorded start as
        // the level scene is being built.
        engine_.random().Reseed(replay_.seed);
        engine_.time() = replay_.clock;
        engine_.scenes().SetWaitForPreparations(true);
        controller_ = nullptr;
        controllerSeen_ = false;
        state_ = State::Playing;
        return;
    }
    // A level scene built during a recording starts it afresh and drops the frames so far.
    if (state_ == State::Idle || state_ == State::Recording) StartRecording(mode);
}

void ReplayRecorder::StartRecording(const std::string& mode) {
    replay_ = Replay{};
    replay_.gameVersion = engine::Application::version();
    replay_.mode = mode;
    replay_.level = engine::PlayerPrefs::GetInt(
        mode == "parking" ? PreferenceKeys::kCurrentParkingLevel : PreferenceKeys::kCurrentLevel, 0);
    replay_.levelCheck = levelCheck(mode, replay_.level);
    // A seed of the run's own, so that the replay need not know what came before.
    replay_.seed = engine_.random().NextSeed();
    engine_.random().Reseed(replay_.seed);
    replay_.screenWidth = engine::Screen::width();
    replay_.screenHeight = engine::Screen::height();
    // Game seconds of poses, zones and the end are all counted from this clock's time.
    replay_.clock = engine_.time();
    replay_.preferences = engine_.preferences().Entries();
    replay_.preferences[kBindingsEntry] = engine::ActionInput::Current().bindings().ToJson().dump();
    controller_ = nullptr;
    controllerSeen_ = false;
    // GhostOfBest compares the best run with the mode, level and fingerprint in `replay_`, so it
    // has to come after they are set.
    ghost_ = GhostChoice::Shown() ? GhostOfBest() : std::nullopt;
    // Scenes the level loads on the way (its environment) arrive on a frame fixed by the game.
    engine_.scenes().SetWaitForPreparations(true);
    state_ = State::Recording;
}

void ReplayRecorder::BeforeFrame() {
    if (state_ != State::Recording) return;
    engine::InputFrame frame = engine::InputState::Current().Snapshot();
    frame.realDeltaSeconds = engine_.time().realDeltaSeconds;
    replay_.frames.push_back(std::move(frame));
}

// False only when a controller was found earlier and is now gone, which means the level was left.
// Until one appears, the search is repeated on each call and the answer is true, so a caller must
// still test `controller_` for null.
bool ReplayRecorder::FindController() {
    if (!controller_) {
        if (controllerSeen_) return false;
        controller_ = engine::FindObjectOfType<LevelController>();
        controllerSeen_ = static_cast<bool>(controller_);
    }
    return true;
}

void ReplayRecorder::AfterUpdate() {
    if (state_ == State::Playing) {
        FindController();
        // The end is measured only after the last frame has been queued.
        if (next_ < replay_.frames.size()) return;
        playedEnd_ = Measure();
        state_ = State::Played;
        engine_.scenes().SetWaitForPreparations(false);
        return;
    }
    if (state_ != State::Recording) return;
    if (!FindController()) {
        engine::Logger::Info("Replay: the " + replay_.mode + " level was left before its result; not kept");
        Stop();
        return;
    }
    LevelController* level = controller_.get();
    if (!level) return;
    NotePose();
    // The ghost waits until the vehicle exists. It is moved into Summon, so there is one try, and
    // it is dropped whatever the answer.
    if (ghost_ && level->vehicleObj) {
        if (GhostRun::Summon(*level, std::move(*ghost_), replay_.clock.time))
            engine::Logger::Info("Replay: the ghost of the best " + replay_.mode + " run drives beside this one");
        ghost_.reset();
    }
    // Game over alone is not enough, because Measure takes the result from the panel that is
    // shown.
    if (level->isGameOver && (Shown(level->missionCompletePanel) || Shown(level->missionFailPanel))) Finish();
}

void ReplayRecorder::NotePose() {
    const LevelController* level = controller_.get();
    if (!level || !level->vehicleObj) return;
    // With an interval of 0.1, a pose at 2.0 s is followed by one from the first update at about
    // 2.1 s or later; the first pose is noted at once.
    const double seconds = engine_.time().time - replay_.clock.time;
    // A hair under the interval, so that sums of frame times that miss it by a rounding still count.
    if (!replay_.poses.empty() && seconds - replay_.poses.back().seconds < Replay::kPoseInterval - 1e-6) return;
    const engine::Transform* at = level->vehicleObj->transform();
    replay_.poses.push_back({seconds, at->position(), at->rotation()});
}

// Returns nothing when there is no best run, when its file is empty and when it cannot be parsed;
// only the last is logged.
std::optional<Replay> ReplayRecorder::ReadBest() const {
    const auto stored = engine::DurableFile::Read(BestFile());
    if (!stored || stored->empty()) return std::nullopt;
    std::string error;
    auto best = Replay::Read(*stored, error);
    if (!best) engine::Logger::Warning("Replay: the best run of the " + replay_.mode + " level " +
                                       std::to_string(replay_.level + 1) + " cannot be read: " + error);
    return best;
}

// The path already depends on mode and level, but the file's own fields are tested as well. An
// empty fingerprint counts as no match, since two empty ones would be equal without proving the
// level the same.
std::optional<GhostTrack> ReplayRecorder::GhostOfBest() const {
    std::optional<Replay> best = ReadBest();
    // A changed level would send the ghost through what now stands in its way.
    if (!best || best->end.result != "complete" || best->poses.empty() || replay_.levelCheck.empty() ||
        best->levelCheck != replay_.levelCheck || best->mode != replay_.mode || best->level != replay_.level)
        return std::nullopt;
    return GhostTrack(std::move(best->poses), std::move(best->zones));
}

// Serves recording and playback alike, so that DifferenceFrom compares ends taken in the same way.
// Without a vehicle, position and rotation keep their defaults.
ReplayEnd ReplayRecorder::Measure() const {
    ReplayEnd end;
    const LevelController* level = controller_.get();
    end.result = !level                              ? "none"
                 : Shown(level->missionCompletePanel) ? "complete"
                 : Shown(level->missionFailPanel)     ? "fail"
                                                      : "none";
    end.coins = engine::PlayerPrefs::GetInt(PreferenceKeys::kCoins, 0);
    end.gameSeconds = engine_.time().time - replay_.clock.time;
    if (level && level->vehicleObj) {
        end.position = level->vehicleObj->transform()->position();
        end.rotation = level->vehicleObj->transform()->rotation();
    }
    return end;
}

// Also turns off the wait for preparations that StartRecording turned on, which would otherwise
// outlast the run.
void ReplayRecorder::Stop() {
    state_ = State::Idle;
    replay_.frames.clear();
    replay_.poses.clear();
    ghost_.reset();
    controller_ = nullptr;
    engine_.scenes().SetWaitForPreparations(false);
}

// Stop has to come last: it clears the frames, poses and controller that the steps before it read.
void ReplayRecorder::Finish() {
    replay_.end = Measure();
    // Zone times come on the engine's clock and are stored from the level's start: with a start at
    // 120, a zone reached at 131.5 becomes 11.5.
    if (const LevelController* level = controller_.get())
        for (double reached : level->zonesReachedAt()) replay_.zones.push_back(reached - replay_.clock.time);
    const std::string text = replay_.Write();
    const std::filesystem::path folder = engine_.dataDir() / kFolder;
    Keep(folder, text);
    if (replay_.end.result == "complete") {
        // The fastest completed run of the level stays for good.
        const std::filesystem::path best = BestFile();
        const std::optional<Replay> previous = ReadBest();
        // Only a strictly shorter time replaces a completed best run, so a tie keeps the old one.
        // One that is absent, unreadable or not completed gives way to this run.
        if (!previous || previous->end.result != "complete" || replay_.end.gameSeconds < previous->end.gameSeconds) {
            std::error_code made;
            std::filesystem::create_directories(best.parent_path(), made);
            if (!engine::DurableFile::Replace(best, text))
                engine::Logger::Error("Replay: the best run could not be kept at " + best.string());
        }
    }
    Stop();
}

void ReplayRecorder::Keep(const std::filesystem::path& folder, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Logger::Error("Replay: cannot make " + folder.string() + ": " + error.message());
        return;
    }
    const std::string date = DateNow();
    const std::string level = LevelLabel();
    std::filesystem::path file = folder / FileNameFor(replay_, date, level);
    // Two runs of a level saved within the same second share a date, so a number from 2 up is
    // added until the name is free.
    for (int n = 2; std::filesystem::exists(file, error); ++n)
        file = folder / FileNameFor(replay_, date + "-" + std::to_string(n), level);
    if (!engine::DurableFile::Replace(file, text)) {
        engine::Logger::Error("Replay: the run could not be written to " + file.string());
        return;
    }
    lastSaved_ = file;
    engine::Logger::Info("Replay: the run was written to " + file.string());
    // The newest kKeptReplays stay; best runs live in their own folder and are not counted.
    std::vector<std::filesystem::directory_entry> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".replay") kept.push_back(entry);
    if (kept.size() <= kKeptReplays) return;
    // Newest first; with equal times the later name comes first, so the order does not depend on
    // how the folder was listed. The error code keeps last_write_time from throwing inside the
    // sort.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
        std::error_code ignored;
        const auto ta = a.last_write_time(ignored), tb = b.last_write_time(ignored);
        return ta != tb ? ta > tb : a.path().filename() > b.path().filename();
    });
    // After the sort, the entries from index kKeptReplays on are the oldest. A file that cannot be
    // removed is logged and the rest are still tried.
    for (size_t i = kKeptReplays; i < kept.size(); ++i) {
        std::filesystem::remove(kept[i].path(), error);
        if (error) engine::Logger::Warning("Replay: cannot remove " + kept[i].path().string() + ": " + error.message());
    }
}

}  // namespace game
