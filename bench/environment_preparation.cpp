#include "content/game_scenes.h"
#include "core/scene/engine.h"
#include "core/assets/model_library.h"
#include "core/scene/scene_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Each environment scene loaded headless, as a level loads it: preparation on the worker
// (reading the file, the ground textures and the models, building the navigation mesh)
// and the build on the main thread, timed from the request to the frame it arrives on.
// The model library is emptied first, so every model is read from its file again.
void BM_EnvironmentPreparation(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("bench-environment-" + std::to_string(getpid()));
    const size_t index = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        auto engine = std::make_unique<engine::Engine>(engine::EngineOptions::WithDataDir(dir));
        const game::GameContent content = game::RegisterGameScenes(*engine, ST_ASSETS_DIR);
        if (index >= content.environments.size()) {
            state.SkipWithError("no such environment");
            return;
        }
        state.SetLabel(content.environments[index]);
        engine::ModelLibrary::Clear();
        state.ResumeTiming();
        engine->scenes().LoadScene(content.environments[index], engine::LoadSceneMode::Additive);
        engine->Frame(1.0 / 60.0);  // headless, the frame waits for the preparation
        state.PauseTiming();
        if (!engine->scenes().GetSceneByName(content.environments[index])) state.SkipWithError("the scene did not load");
        state.counters["models_read"] = static_cast<double>(engine::ModelLibrary::readCount());
        engine.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EnvironmentPreparation)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
