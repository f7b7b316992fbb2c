#pragma once

#include "core/scene/engine.h"
#include "core/scene/ref.h"
#include "gameplay/ghost_track.h"
#include "gameplay/replay.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace game {

class LevelController;

// Writes down every level run: from the moment a level scene is built (where the run takes
// a seed of its own and the progress and clocks are noted) each frame's input and time,
// until the result overlay appears; then the run goes to `<data dir>/replays/`, the newest
// kKeptReplays kept and the fastest completed run of each level kept for good under
// `replays/best/`. A run left before its result is not kept. While recording, the vehicle's
// pose is noted every Replay::kPoseInterval game seconds, and, when the level has a best run
// with a path (and the player wants it), its ghost is summoned beside the vehicle.
//
// Or plays a replay back (Play): the next time its level scene is built, the seed and the
// clocks are put back as they were, QueueNextFrame hands out the recorded frames, and after
// the last one the end is taken as it was when recording (playedEnd).
class ReplayRecorder : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kReplay;
    static constexpr size_t kKeptReplays = 20;
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kBestFolder = "best";
    // The run's key and pad bindings, kept among the replay's preferences so that a run plays
    // back with the keys it was driven with, whatever the player has rebound since.
    static constexpr const char* kBindingsEntry = "controls.bindings";

    // The fingerprint of a level's files ("mission" or "parking", 0-based level); the
    // launch installs it, as the files are read above this layer. Empty when unknown.
    using LevelCheck = std::function<std::string(const std::string& mode, int level)>;

    ReplayRecorder(engine::Engine& engine, LevelCheck levelCheck);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    static ReplayRecorder* Current();  // of the running engine, when it has one

    // The level scene of a replay's mode.
    static const std::string& SceneOf(const std::string& mode);
    // The file name a run is kept under: "<mode>-<level>-<date>.replay", the level its
    // number from 1 unless `level` names it (a player's own level: "my-<name>").
    static std::string FileNameFor(const Replay& replay, const std::string& date, const std::string& level = {});
    // Where the fastest completed run of a game level is kept, under `dataDir`.
    static std::filesystem::path BestFileFor(const std::filesystem::path& dataDir, const std::string& mode, int level);

    void Play(Replay replay);
    bool playing() const { return state_ == State::Playing; }
    // The real time of the next recorded frame, its input queued for it; nothing once all ran.
    std::optional<double> QueueNextFrame();
    size_t framesPlayed() const { return next_; }
    size_t framesToPlay() const { return replay_.frames.size(); }
    const std::optional<ReplayEnd>& playedEnd() const { return playedEnd_; }

    // The file the last finished run went to (empty before any).
    const std::filesystem::path& lastSaved() const { return lastSaved_; }
    std::string levelCheck(const std::string& mode, int level) const { return levelCheck_ ? levelCheck_(mode, level) : ""; }

    void BeforeFrame() override;
    void AfterUpdate() override;

private:
    enum class State { Idle, Recording, Waiting, Playing, Played };
    void SceneBuilding(std::string_view scene);
    void StartRecording(const std::string& mode);
    void Finish();
    void Stop();
    // The running level controller once it is there; false once it has gone.
    bool FindController();
    ReplayEnd Measure() const;
    // How the level shows in file names: its number from 1, or "my-<name>" for a player's own.
    std::string LevelLabel() const;
    // Where the fastest completed run of the level being recorded is kept (a player's own by its name).
    std::filesystem::path BestFile() const;
    void Keep(const std::filesystem::path& folder, const std::string& text);
    // The stored best run of the level being recorded; nothing when there is none or it cannot be read.
    std::optional<Replay> ReadBest() const;
    // The path of the best run when a ghost of it may drive: completed, of these very level files.
    std::optional<GhostTrack> GhostOfBest() const;
    void NotePose();

    engine::Engine& engine_;
    LevelCheck levelCheck_;
    engine::Event<std::string_view>::ListenerId listener_ = 0;
    State state_ = State::Idle;
    Replay replay_;
    engine::Ref<LevelController> controller_;
    bool controllerSeen_ = false;
    size_t next_ = 0;
    std::optional<ReplayEnd> playedEnd_;
    std::optional<GhostTrack> ghost_;  // to be summoned once the vehicle is there
    std::filesystem::path lastSaved_;
};

}  // namespace game
