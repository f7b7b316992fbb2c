/*
 * Plays a recorded run again in a throwaway data folder and compares its end with the recorded
 * one. Run parses the file, copies the settings and player levels into the new folder, launches
 * the game on it and lets the run through only if version and level match. PlayFrames then drives
 * the engine with the deltas the recorder hands out until the recorder reports an end. The outcome
 * goes to stdout as one JSON line and into the exit status.
 */
#include "app/replay_command.h"

#include "app/game_app.h"
#include "app/game_launch.h"
#ifdef ST_HAS_WINDOW
#include "app/replay_viewer.h"
#endif
#include "content/player_levels.h"
#include "core/system/application.h"
#include "core/storage/durable_file.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/storage/preference_store.h"
#include "core/scene/scene_manager.h"
#include "core/system/screen.h"
#include "gameplay/replay.h"
#include "gameplay/replay_recorder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

namespace game {

namespace {

// Frames a replay may take to reach its level scene before it is given up.
constexpr int kLoadBoundFrames = 600;
// The step for frames the recorder has no delta for, as while the level scene loads. The 600
// frames allowed above come to 10 seconds of game time.
constexpr double kWaitFrame = 1.0 / 60.0;

// Gives back the exit status for a refusal, so a caller can return it directly or keep it until
// its clean-up is done. The log line names the file, while stdout gets the reason alone.
int Refuse(const std::filesystem::path& file, const std::string& why) {
    engine::Logger::Error("Replay " + file.string() + " refused: " + why);
    std::printf("Replay refused: %s\n", why.c_str());
    std::fflush(stdout);
    return 2;
}

// Each value goes in through the setter of the type it was recorded with. The last branch takes
// whatever is neither int nor float for a string, so a further type in the variant would need its
// own branch, or std::get throws.
void PutPreferences(engine::PreferenceStore& store, const Replay& replay) {
    for (const auto& [key, value] : replay.preferences) {
        if (key == ReplayRecorder::kBindingsEntry) continue;  // the run's controls, not progress
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
}

// The player's own settings (controls, options) go with the replay's folder.
void CopySettings(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::filesystem::path file = from / "settings.json";
    std::error_code error;
    // With an empty `from`, the path above is a bare "settings.json" that would be looked up in
    // the working directory, hence the test for it here.
    if (from.empty() || !std::filesystem::exists(file, error)) return;
    // The error_code overload does not throw on a failed copy: the replay goes on without the
    // player's settings and only a warning is logged.
    std::filesystem::copy_file(file, to / "settings.json", std::filesystem::copy_options::overwrite_existing, error);
    if (error) engine::Logger::Warning("Replay: the settings " + file.string() + " could not be used: " + error.message());
}

// The player's own levels, so a run on one of them finds its level (the fingerprint still
// refuses it if the file has changed since).
void CopyPlayerLevels(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::filesystem::path levels = PlayerLevels::FolderIn(from);
    std::error_code error;
    if (from.empty() || !std::filesystem::is_directory(levels, error)) return;
    // No overwrite option is given, as the target folder is new; a file of the same name already
    // there would end in the warning below.
    std::filesystem::copy(levels, PlayerLevels::FolderIn(to), std::filesystem::copy_options::recursive, error);
    if (error) engine::Logger::Warning("Replay: the player's levels in " + levels.string() + " could not be used: " + error.message());
}

// An empty `difference` means the run ended as recorded, and then the "difference" key is left out
// altogether. The ordered JSON type keeps the keys in the order they are set here.
std::string Summary(const std::filesystem::path& file, const Replay& replay, const ReplayEnd& end, size_t frames,
                    const std::string& difference) {
    nlohmann::ordered_json out;
    out["replay"] = file.string();
    out["mode"] = replay.mode;
    out["level"] = replay.level;
    out["frames"] = frames;
    out["result"] = end.result;
    out["coins"] = end.coins;
    // Rounded to hundredths: 83.4567 becomes 8345.67, then 8346, then 83.46.
    out["game_seconds"] = std::round(end.gameSeconds * 100) / 100;
    out["as_recorded"] = difference.empty();
    if (!difference.empty()) out["difference"] = difference;
    // An indent of -1 keeps the result on one line. Bytes that are not valid UTF-8, possible in a
    // file path, are replaced instead of making dump throw.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

#ifdef ST_HAS_WINDOW
using Viewer = ReplayViewer;
#else
struct Viewer {};  // headless builds watch nothing
#endif

// Plays the frames; false when the window was closed or the replay stopped before its end.
bool PlayFrames(engine::Engine& engine, ReplayRecorder& recorder, [[maybe_unused]] Viewer* viewer) {
    int waited = 0;
    while (!recorder.playedEnd() && !engine.quitRequested()) {
        int count = 1;
#ifdef ST_HAS_WINDOW
        if (viewer) {
            count = viewer->FramesNow();
            if (viewer->stopped()) return false;
        }
#endif
        // The end is tested before each frame of a batch too: if it comes on the second of four,
        // the other two are not run.
        for (int i = 0; i < count && !recorder.playedEnd(); ++i) {
#ifdef ST_HAS_WINDOW
            if (viewer) viewer->BeforeFrame(i, count);
#endif
            const std::optional<double> delta = recorder.QueueNextFrame();
            // Only frames with no delta and no run in progress count as waiting. The 601st of them
            // gives up before it is run.
            if (!delta && !recorder.playing() && ++waited > kLoadBoundFrames) return false;
            engine.Frame(delta.value_or(kWaitFrame));
        }
    }
    // The loop also ends when the engine is asked to quit, so the recorder's end decides which of
    // the two it was.
    return recorder.playedEnd().has_value();
}

}  // namespace

int ReplayCommand::Run(const LaunchOptions& options) {
    const std::filesystem::path& file = options.replay;
    std::error_code missing;
    const auto text = std::filesystem::is_regular_file(file, missing) ? engine::DurableFile::Read(file) : std::nullopt;
    if (!text) return Refuse(file, "the file cannot be read");
    std::string error;
    const std::optional<Replay> replay = Replay::Read(*text, error);
    if (!replay) return Refuse(file, error);
    LaunchOptions playing = options;
    // The folder is made here and not by the launch, because this function has to know its path to
    // fill it beforehand and remove it afterwards.
    playing.freshDataDir = false;
    playing.dataDir = MakeFreshDataDir("replay");
    if (playing.dataDir.empty()) return Refuse(file, "no folder to play it in");
    // No advertisement can come again as it came: the replay plays as if offline.
    playing.offline = true;
    // Both copies come before LaunchGame, so the files are in place when the game starts on this
    // folder.
    CopySettings(options.dataDir, playing.dataDir);
    CopyPlayerLevels(options.dataDir, playing.dataDir);
    int status = 2;
    {
        // The inner block ends the game before its folder is removed below. From here on a refusal
        // sets `status` instead of returning, so the removal still happens.
        LaunchedGame game = LaunchGame(playing);
        engine::Engine& engine = *game.engine;
        ReplayRecorder* recorder = engine.GetSystem<ReplayRecorder>();
        // Levels count from 0 in the replay and from 1 in messages: level 0 reads as "level 1".
        // Summary prints the number as stored.
        const std::string levelName = replay->mode + " level " + std::to_string(replay->level + 1);
        const std::string check = recorder ? recorder->levelCheck(replay->mode, replay->level) : "";
        const std::string& version = engine::Application::version();
        if (replay->gameVersion != version) {
            status = Refuse(file, "it was recorded with game version " + replay->gameVersion + "; this is version " + version);
        } else if (check.empty()) {
            status = Refuse(file, "this game has no " + levelName);
        } else if (check != replay->levelCheck) {
            status = Refuse(file, "the " + levelName + " has changed since this run was recorded");
        } else {
            // Preferences go in before the scene is loaded, so the level starts from the recorded
            // progress and not from an empty store.
            PutPreferences(engine.preferences(), *replay);
            // Without a window the screen can simply take the recorded size, provided both sides
            // are above 0. A window keeps its own size, and a mismatch is only warned about.
            if (!game.windowed && replay->screenWidth > 0 && replay->screenHeight > 0)
                engine::Screen::SetResolution(replay->screenWidth, replay->screenHeight, false);
            else if (replay->screenWidth != engine::Screen::width() || replay->screenHeight != engine::Screen::height())
                engine::Logger::Warning("Replay: recorded on a " + std::to_string(replay->screenWidth) + "x" +
                                        std::to_string(replay->screenHeight) + " screen; presses may land elsewhere");
            engine::Logger::Info("Replay: playing " + levelName + ", " + std::to_string(replay->frames.size()) +
                                 " frames, seed " + std::to_string(replay->seed));
            // The recorder gets the run before the scene load is asked for, so it already holds it
            // when the level comes up.
            recorder->Play(*replay);
            engine::SceneManager::LoadScene(ReplayRecorder::SceneOf(replay->mode));
            std::unique_ptr<Viewer> viewer;
#ifdef ST_HAS_WINDOW
            if (game.windowed) viewer = std::make_unique<Viewer>(engine);
#endif
            if (!PlayFrames(engine, *recorder, viewer.get())) {
                engine::Logger::Info("Replay: stopped after " + std::to_string(recorder->framesPlayed()) + " of " +
                                     std::to_string(recorder->framesToPlay()) + " frames");
                // Stopping by hand in the middle of a run gives 0. Ending before the run began, by
                // the frame bound or by hand, gives 1.
                status = recorder->playing() ? 0 : 1;
                if (!recorder->playing()) std::printf("Replay: the level did not start\n");
            } else {
                const ReplayEnd& end = *recorder->playedEnd();
                const std::string difference = end.DifferenceFrom(replay->end);
                if (!difference.empty()) engine::Logger::Error("Replay: it did not end as recorded: " + difference);
                // The result is printed and flushed before HoldEnd, which may keep the window open
                // for as long as the player likes.
                std::printf("%s\n", Summary(file, *replay, end, recorder->framesPlayed(), difference).c_str());
                status = difference.empty() ? 0 : 1;
                std::fflush(stdout);
#ifdef ST_HAS_WINDOW
                if (viewer) viewer->HoldEnd();
#endif
            }
            std::fflush(stdout);
        }
    }
    std::error_code removed;
    // A failed removal is ignored and leaves the status of the replay as it is.
    std::filesystem::remove_all(playing.dataDir, removed);
    return status;
}

}  // namespace game
