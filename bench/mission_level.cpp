#include "app/mission_autopilot.h"
#include "app/parking_autopilot.h"
#include "content/game_scenes.h"
#include "core/scene/engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

struct Played {
    double gameSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // of the whole process, the loading worker included

    void Add(const Played& other) {
        gameSeconds += other.gameSeconds;
        wallSeconds += other.wallSeconds;
        cpuSeconds += other.cpuSeconds;
    }
};

double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// One level played by the autopilot in an engine of its own, from loading the level scene
// to the result; only the play is timed.
template <class Autopilot>
Played PlayOnce(benchmark::State& state, int level, const std::filesystem::path& dir) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    auto engine = std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dir));
    game::RegisterGameScenes(*engine, ST_ASSETS_DIR);
    Autopilot autopilot(*engine, nullptr);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    game::LevelRunResult result = autopilot.Run(level);
    Played played{result.gameSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  ProcessCpuSeconds() - cpuStart};
    if (!result.complete) std::abort();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
    return played;
}

// Game seconds, wall seconds and how many times faster than real time, plus the mean wall
// cost of one frame (fixed physics steps included).
void Report(benchmark::State& state, const Played& total, double levels) {
    state.counters["game_s"] = total.gameSeconds / levels;
    state.counters["wall_s"] = total.wallSeconds / levels;
    state.counters["x_real_time"] = total.gameSeconds / total.wallSeconds;
    // The same on the CPU time spent: what one core free of other work gives.
    state.counters["x_cpu_time"] = total.gameSeconds / total.cpuSeconds;
    state.counters["frame_us"] = total.wallSeconds / (total.gameSeconds * 60.0) * 1e6;
}

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / ("bench-level-" + std::to_string(getpid()));
}

// A whole level played by the autopilot, headless.
template <class Autopilot>
void AutopilotLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const auto dir = BenchDir();
    Played total;
    for (auto _ : state) {
        total.Add(PlayOnce<Autopilot>(state, level, dir));
    }
    std::filesystem::remove_all(dir);
    Report(state, total, static_cast<double>(state.iterations()));
}

// Every shipped level, 20 missions and 60 parking lots, one after another on one core.
void BM_AutopilotEveryLevel(benchmark::State& state) {
    constexpr int kMissions = 20, kLots = 60;
    const auto dir = BenchDir();
    Played total;
    for (auto _ : state) {
        for (int level = 0; level < kMissions + kLots; ++level) {
            total.Add(level < kMissions ? PlayOnce<game::MissionAutopilot>(state, level, dir)
                                        : PlayOnce<game::ParkingAutopilot>(state, level - kMissions, dir));
        }
    }
    std::filesystem::remove_all(dir);
    Report(state, total, static_cast<double>(state.iterations()) * (kMissions + kLots));
    state.counters["game_s_total"] = total.gameSeconds / static_cast<double>(state.iterations());
}

void BM_AutopilotMissionLevel(benchmark::State& state) { AutopilotLevel<game::MissionAutopilot>(state); }
void BM_AutopilotParkingLevel(benchmark::State& state) { AutopilotLevel<game::ParkingAutopilot>(state); }

BENCHMARK(BM_AutopilotMissionLevel)->DenseRange(0, 5)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutopilotParkingLevel)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutopilotEveryLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
