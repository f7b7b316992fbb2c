#include "app/game_app.h"

#include "app/game_launch.h"
#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"
#ifdef ST_HAS_WINDOW
#include "app/windowed_game.h"
#include "core/screen_capture.h"
#endif
#include "core/engine.h"
#include "core/logger.h"
#include "core/player_prefs.h"
#include "core/scene_manager.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace game {

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

constexpr double kHeadlessFrame = 1.0 / 60.0;

}  // namespace

int RunGame(const LaunchOptions& options) {
    LaunchedGame game = LaunchGame(options);
    engine::Engine& engine = *game.engine;
    [[maybe_unused]] const bool windowed = game.windowed;
    const GameContent& content = game.content;
    if (options.autoplay) {
        const bool parking = options.parking.has_value();
        const int level = parking ? *options.parking : *options.mission;
        const size_t levels = (parking ? content.parkingLevelsName : content.levelsName).size();
        if (level >= static_cast<int>(levels)) {
            engine::Logger::Error(std::string("There is no ") + (parking ? "parking" : "mission") + " level " +
                                  std::to_string(level) + " (the game has " + std::to_string(levels) + ")");
            return 2;
        }
        auto print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
        const LevelRunResult result =
            parking ? ParkingAutopilot(engine, print).Run(level) : MissionAutopilot(engine, print).Run(level);
        engine::PlayerPrefs::Save();
        std::printf("%s\n", result.Json().c_str());
        std::fflush(stdout);
        return result.complete ? 0 : 1;
    }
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
