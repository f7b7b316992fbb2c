#include "core/physics/box_collider.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// A level's props under one parent, each with its collider, destroyed with the parent as a
// level's teardown does: the time should grow with the count, not with its square.
void BM_PropTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine;
        GameObject* props = GameObject::Create("Props");
        for (int i = 0; i < count; ++i) {
            GameObject* prop = GameObject::Create("Prop", props->transform());
            prop->transform()->SetPosition({static_cast<float>(i % 300), 0, static_cast<float>(i / 300)});
            prop->AddComponent<BoxCollider>();
        }
        engine.RunFrames(1, 0.02);
        state.ResumeTiming();
        Object::DestroyImmediate(props);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_PropTeardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
