#include "core/physics/box_collider.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/physics/rigidbody.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

// 200 unit boxes in a 20 × 10 grid resting on a ground slab, and 50 trigger volumes spread over
// the grid so that most of them hold a box or two.
struct RestingWorld {
    Engine engine;
    std::vector<Rigidbody*> bodies;

    RestingWorld() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->transform()->SetLocalScale({80, 1, 80});
        ground->AddComponent<BoxCollider>();
        for (int i = 0; i < 200; ++i) {
            GameObject* box = GameObject::Create("Box");
            box->transform()->SetPosition({1.5f * static_cast<float>(i % 20) - 15, 0.5f, 1.5f * static_cast<float>(i / 20) - 7.5f});
            box->AddComponent<BoxCollider>();
            bodies.push_back(box->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* zone = GameObject::Create("Zone");
            zone->transform()->SetPosition({3.0f * static_cast<float>(i % 10) - 15, 1, 3.0f * static_cast<float>(i / 10) - 7.5f});
            auto* trigger = zone->AddComponent<BoxCollider>();
            trigger->SetSize({2, 2, 2});
            trigger->SetIsTrigger(true);
        }
        engine.RunFrames(300, 0.02);  // settle
    }
};

// The usual case: everything has come to rest and gone to sleep.
void BM_PhysicsStepSettled(benchmark::State& state) {
    RestingWorld world;
    for (auto _ : state) world.engine.Frame(0.02);
    int asleep = 0;
    for (Rigidbody* body : world.bodies) asleep += body->IsSleeping() ? 1 : 0;
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

// The same boxes kept awake, as when a bus drives through the yard.
void BM_PhysicsStepAwake(benchmark::State& state) {
    RestingWorld world;
    for (auto _ : state) {
        for (Rigidbody* body : world.bodies) body->WakeUp();
        world.engine.Frame(0.02);
    }
}
BENCHMARK(BM_PhysicsStepAwake)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
