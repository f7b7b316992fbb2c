#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"
#include "content/game_scenes.h"
#include "core/engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// A whole level played by the autopilot, headless, from loading the level scene to the
// result: game seconds, wall seconds and how many times faster than real time, plus the
// mean wall cost of one frame (fixed physics steps included).
template <class Autopilot>
void AutopilotLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / ("bench-level-" + std::to_string(getpid()));
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        auto engine = std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dir));
        game::RegisterGameScenes(*engine, ST_ASSETS_DIR);
        Autopilot autopilot(*engine, nullptr);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        game::LevelRunResult result = autopilot.Run(level);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result.complete) std::abort();
        gameSeconds += result.gameSeconds;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["wall_s"] = wallSeconds / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["frame_us"] = wallSeconds / (gameSeconds * 60.0) * 1e6;
}

void BM_AutopilotMissionLevel(benchmark::State& state) { AutopilotLevel<game::MissionAutopilot>(state); }
void BM_AutopilotParkingLevel(benchmark::State& state) { AutopilotLevel<game::ParkingAutopilot>(state); }

BENCHMARK(BM_AutopilotMissionLevel)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutopilotParkingLevel)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
