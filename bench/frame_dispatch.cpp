// Cost of the Update pass per component and frame, the price every updating object
// pays in a level. Components without a per-frame hook are never visited, so a mixed
// scene should cost no more per updating component than one where all of them update.
#include "core/scene/behaviour.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60.0;

class Ticker : public Behaviour {
public:
    void Update() override { ++ticks; }
    int64_t ticks = 0;
};

class Idle : public Behaviour {};

// `total` objects, of which `updating` carry a Ticker and the rest an Idle behaviour.
void RunScene(benchmark::State& state, int total, int updating) {
    Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < total; ++i) {
        GameObject* object = GameObject::Create("object");
        if (i % (total / updating) == 0 && static_cast<int>(tickers.size()) < updating) {
            tickers.push_back(object->AddComponent<Ticker>());
        } else {
            object->AddComponent<Idle>();
        }
    }
    engine.RunFrames(3, kFrameSeconds);  // Start runs in the first frame
    for (auto _ : state) engine.Frame(kFrameSeconds);

    int64_t ticks = 0;
    for (const Ticker* ticker : tickers) ticks += ticker->ticks;
    benchmark::DoNotOptimize(ticks);
    if (ticks != static_cast<int64_t>(tickers.size()) * (state.iterations() + 3))
        state.SkipWithError("an updating component missed a frame");
    const auto perFrame = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["per_component"] = benchmark::Counter(total, perFrame);
    state.counters["per_updating"] = benchmark::Counter(updating, perFrame);
}

void BM_UpdateAll(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunScene(state, count, count);
}
BENCHMARK(BM_UpdateAll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Half the components have no per-frame hook.
void BM_UpdateHalf(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunScene(state, count, count / 2);
}
BENCHMARK(BM_UpdateHalf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
