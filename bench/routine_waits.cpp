// Cost of the routine waits per frame: routines parked on long waits (a spawner waiting
// minutes, a bus stop timer) are scanned every frame, and routines looping on NextFrame
// are resumed every frame.
#include "core/scene/behaviour.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kRoutinesPerOwner = 100;

// Adds nothing to Behaviour; it is only a component on which routines can be started.
class Host : public Behaviour {};

// The coroutine keeps the reference, not a copy, so the counter must outlive every resume.
Routine WaitLong(int64_t& resumes) {
    co_await Seconds(1.0e7f);  // far beyond any measurement
    ++resumes;
}

Routine EveryFrame(int64_t& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

template <class MakeRoutine>
void StartRoutines(int count, MakeRoutine make) {
    Host* host = nullptr;
    for (int i = 0; i < count; ++i) {
        // A new owner for every 100 routines: 1,000 routines get ten hosts. Since 0 % 100 is 0,
        // the first pass makes one before host is used.
        if (i % kRoutinesPerOwner == 0) host = GameObject::Create("host")->AddComponent<Host>();
        host->StartCoroutine(make());
    }
}

// The flags turn the routine count into time / (iterations * count), the seconds one routine costs
// per frame. For 1,000 routines and 50 µs a frame that is 50 ns.
const auto kPerFrame = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;

void BM_WaitingOnSeconds(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    int64_t resumes = 0;
    StartRoutines(count, [&] { return WaitLong(resumes); });
    engine.RunFrames(3, kFrameSeconds);
    for (auto _ : state) engine.Frame(kFrameSeconds);
    // If any wait had ended, the loop would have timed fewer parked routines than the count it
    // reports.
    if (resumes != 0 || engine.routines().liveCount() != static_cast<size_t>(count))
        state.SkipWithError("a long wait ended early");
    state.counters["per_routine"] = benchmark::Counter(count, kPerFrame);
}
BENCHMARK(BM_WaitingOnSeconds)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResumingOnNextFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    int64_t resumes = 0;
    StartRoutines(count, [&] { return EveryFrame(resumes); });
    engine.RunFrames(3, kFrameSeconds);
    for (auto _ : state) engine.Frame(kFrameSeconds);
    // Each routine must resume exactly once per frame, and the three untimed frames count too:
    // 1,000 routines over 500 iterations make 503,000 resumes.
    if (resumes != static_cast<int64_t>(count) * (state.iterations() + 3))
        state.SkipWithError("a routine missed a frame");
    state.counters["per_routine"] = benchmark::Counter(count, kPerFrame);
}
BENCHMARK(BM_ResumingOnNextFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
