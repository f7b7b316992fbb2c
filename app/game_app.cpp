#include "app/game_app.h"

#include "app/assets_locator.h"
#include "app/game_autopilot.h"
#include "app/game_launch.h"
#include "app/keyboard_hands.h"
#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"
#include "app/replay_command.h"
#include "app/serve_command.h"
#include "content/level_check.h"
#ifdef ST_HAS_WINDOW
#include "app/windowed_game.h"
#include "core/system/screen_capture.h"
#endif
#include "core/scene/engine.h"
#include "core/input/input_state.h"
#include "core/system/logger.h"
#include "core/storage/player_prefs.h"
#include "core/storage/preference_store.h"
#include "core/scene/scene_manager.h"
#include "platform/analytics/analytics_report.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/notifications/notification_schedule.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace game {

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

// Prints every problem of the level data (the shipped levels, or a player's folder of them)
// to stderr; 0 when there is none. With `rebake`, the baked navigation meshes that are not
// their levels' are written anew instead.
int CheckLevels(const std::filesystem::path& assetsDir, bool rebake, const std::filesystem::path& playerLevels) {
    std::error_code error;
    if (!playerLevels.empty() && !std::filesystem::is_directory(playerLevels, error)) {
        engine::Logger::Error("Level check: " + playerLevels.string() + " is not a folder");
        return 2;
    }
    LevelCheck check(assetsDir, rebake, playerLevels);
    const std::vector<std::string> problems = check.Run();
    for (const std::string& file : check.rebaked()) std::printf("Baked %s\n", file.c_str());
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    if (problems.empty()) std::printf("Level check: every level can be played\n");
    else std::printf("Level check: %zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}

constexpr double kHeadlessFrame = 1.0 / 60.0;

void PrintLine(const std::string& line) { std::printf("%s\n", line.c_str()); }

// The summary as the last line. The exit status is 0 only when everything played was
// completed and all its progress reached the progress file: a run whose progress was lost
// (a read-only or removed data folder) has not shown that the game works.
int Report(const std::string& json, bool complete) {
    engine::PlayerPrefs::Save();
    const std::string problem = engine::Engine::Current().preferences().SaveProblem();
    if (!problem.empty()) engine::Logger::Error("Autoplay: the progress of this run was not all saved: " + problem);
    std::printf("%s\n", json.c_str());
    std::fflush(stdout);
    return complete && problem.empty() ? 0 : 1;
}

int PlayOneLevel(engine::Engine& engine, const GameContent& content, const LaunchOptions& options) {
    const bool parking = options.parking.has_value();
    const int level = parking ? *options.parking : *options.mission;
    // The player's own levels follow the game's.
    const size_t levels = content.PlayedLevels(parking).size();
    if (level >= static_cast<int>(levels)) {
        engine::Logger::Error(std::string("There is no ") + (parking ? "parking" : "mission") + " level " +
                              std::to_string(level) + " (the game has " + std::to_string(levels) + ")");
        return 2;
    }
    std::unique_ptr<LevelAutopilot> pilot;
    if (parking) pilot = std::make_unique<ParkingAutopilot>(engine, PrintLine);
    else pilot = std::make_unique<MissionAutopilot>(engine, PrintLine);
    if (options.byKeys)
        pilot->ActBy(std::make_unique<KeyboardHands>([](engine::KeyCode key, bool down) {
            if (down) engine::InputState::Current().PressKey(key);
            else engine::InputState::Current().ReleaseKey(key);
        }));
    const LevelRunResult result = pilot->Run(level);
    return Report(result.Json(), result.complete);
}

int PlayWholeGame(engine::Engine& engine, const LaunchOptions& options) {
    GameAutopilot pilot(engine, PrintLine, options.levels.value_or(GameAutopilot::kDefaultLevels));
    const GameAutopilot::Result result = pilot.Run();
    return Report(result.Json(), result.complete());
}

}  // namespace

std::filesystem::path MakeFreshDataDir(const std::string& purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("shuttle-trails-" + purpose + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        engine::Logger::Error("Cannot make a temporary data folder " + pattern + ": " + std::strerror(errno));
        return {};
    }
    return pattern;
}

int RunGame(const LaunchOptions& launchOptions) {
    if (launchOptions.analyticsReport) {
        std::printf("Analytics recorded in %s\n", launchOptions.dataDir.c_str());
        std::fputs(platform::AnalyticsReport::FromDataDir(launchOptions.dataDir).Text().c_str(), stdout);
        return 0;
    }
    if (launchOptions.notifications) {
        const auto file = launchOptions.dataDir / platform::NotificationSchedule::kFileName;
        std::printf("Notifications scheduled in %s\n", file.c_str());
        std::fputs(platform::NotificationSchedule::Load(file).Listing().c_str(), stdout);
        return 0;
    }
    if (launchOptions.removeReminders) return platform::LocalNotificationService::RemoveEveryReminder();
    if (launchOptions.showNotification) {
        // A timer's call: the timers that remain are arranged again from here.
        platform::LocalNotificationService::ArrangeClosedGameReminders(AssetsLocator::RunningExecutable());
        return platform::LocalNotificationService::ShowScheduled(launchOptions.dataDir, *launchOptions.showNotification);
    }
    LaunchOptions options = launchOptions;
    std::string error;
    const auto assets = AssetsLocator::Find(options.assetsDir, AssetsLocator::RunningExecutable(), error);
    if (!assets) {
        engine::Logger::Error(error);
        return 2;
    }
    options.assetsDir = *assets;
    if (options.serve) return ServeCommand::Run(options);
    if (options.checkLevels || options.bakeNavMeshes)
        return CheckLevels(options.assetsDir, options.bakeNavMeshes, options.checkLevelsDir);
    if (!options.replay.empty()) return ReplayCommand::Run(options);
    if (options.freshDataDir) {
        // A folder of its own for a whole-game autoplay that starts like a first launch; kept
        // afterwards so its progress can be looked at or played on.
        options.dataDir = MakeFreshDataDir("autoplay");
        if (options.dataDir.empty()) return 1;
    }
    LaunchedGame game = LaunchGame(options);
    if (game.windowFailed) return 1;
    engine::Engine& engine = *game.engine;
    [[maybe_unused]] const bool windowed = game.windowed;
    if (options.wholeGameAutoplay()) return PlayWholeGame(engine, options);
    if (options.autoplay) return PlayOneLevel(engine, game.content, options);
    // A player's run (no frame count, as the tests' runs have) arranges the reminders that
    // come while the game is closed.
    if (!options.frames && !options.headless && engine.settings().Read<bool>("notifications.closedGameTimers"))
        platform::LocalNotificationService::ArrangeClosedGameReminders(AssetsLocator::RunningExecutable());
    engine::SceneManager::LoadScene(kStartSceneName);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int frame = 0;
    // With a frame count the frames run as fast as they can; without one, at 60 Hz real time.
    auto next = std::chrono::steady_clock::now();
    while (!stopRequested && !engine.quitRequested() && (!options.frames || frame < *options.frames)) {
#ifdef ST_HAS_WINDOW
        if (windowed) {
            if (!options.screenshot.empty() && frame + 1 == *options.frames)
                engine::ScreenCapture::Request(options.screenshot);
            engine.Frame(WindowFrameDelta(engine));  // the window paces the frames
            ++frame;
            continue;
        }
#endif
        engine.Frame(kHeadlessFrame);
        ++frame;
        if (!options.frames) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    }
    engine::Logger::Info("Stopped after " + std::to_string(frame) + " frames");
    return 0;
}

}  // namespace game
