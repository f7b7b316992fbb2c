// What knocking one roadside prop over costs as the environment holds more of them. Each
// knock shakes the camera; finding the shake by a walk of the scenes (BM_FindShakeByWalk,
// the way knocks used to) costs every object of the level, while the listed shakes
// (BM_KnockProp) cost the same with 1,000 props or 100,000.
#include "core/physics/box_collider.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/scene/engine.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/system/logger.h"
#include "gameplay/prop_script.h"
#include "platform/camera/camera_shake.h"
#include "progress/static_objects.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60.0;

// `count` cones, then the camera with its shake last in the hierarchy, as a level scene
// loaded after its environment has it.
struct ConeField {
    explicit ConeField(int count) {
        Logger::SetSink(nullptr);  // no sound hub here: each knock would say so
        for (int i = 0; i < count; ++i) {
            GameObject* cone = GameObject::Create("Cone");
            cone->transform()->SetPosition({static_cast<float>(i % 300), 0, static_cast<float>(i / 300)});
            cones.push_back(cone->AddComponent<game::PropScript>());
        }
        GameObject::Create("Camera")->AddComponent<platform::CameraShake>();
        GameObject* vehicle = GameObject::Create("Bus");
        vehicle->tag = game::StaticObjects::PlayerTag;
        bus = vehicle->AddComponent<BoxCollider>();
        engine.RunFrames(2, kFrameSeconds);
    }
    Engine engine;
    std::vector<game::PropScript*> cones;
    BoxCollider* bus = nullptr;
};

void BM_KnockProp(benchmark::State& state) {
    ConeField field(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        game::PropScript* cone = field.cones[next++ % field.cones.size()];
        cone->OnTriggerEnter(field.bus);
        benchmark::DoNotOptimize(cone->knockedOver());
        state.PauseTiming();
        cone->DestroyRigidbody();
        field.engine.Frame(kFrameSeconds);  // the knocked prop's body goes at the frame's end
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KnockProp)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_FindShakeByWalk(benchmark::State& state) {
    ConeField field(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FindObjectOfType<platform::CameraShake>());
}
BENCHMARK(BM_FindShakeByWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
