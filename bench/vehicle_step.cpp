#include "core/physics/box_collider.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_data.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace engine;

// A bus on a 2 km road slab, settled onto its wheels.
struct BusOnRoad {
    Engine engine;
    platform::VehicleController* bus = nullptr;

    BusOnRoad() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->transform()->SetLocalScale({2000, 1, 2000});
        ground->AddComponent<BoxCollider>();
        auto data = platform::VehicleData::Load(ST_ASSETS_DIR "/vehicles/bus.json");
        bus = GameObject::Create("Bus")->AddComponent<platform::VehicleController>();
        if (!data || !bus->Apply(*data)) std::abort();
        engine.RunFrames(100, 0.02);
    }
};

// One frame of exactly one fixed step while the bus drives round in a wide circle (so it
// never leaves the slab however long the run): the raycast vehicle, its four wheel rays and
// the world step.
void BM_VehicleStepDriving(benchmark::State& state) {
    BusOnRoad road;
    road.bus->SetInputs({.throttle = 0.5f, .steer = 0.4f});
    road.engine.RunFrames(500, 0.02);  // up to a steady speed
    for (auto _ : state) road.engine.Frame(0.02);
    state.counters["kmh"] = road.bus->speedKmh();
    state.counters["wheelsOnGround"] = road.bus->wheelsOnGround();
}
BENCHMARK(BM_VehicleStepDriving)->Unit(benchmark::kMicrosecond);

// A parked bus that has gone to sleep: what the vehicles standing at stops cost.
void BM_VehicleStepParked(benchmark::State& state) {
    BusOnRoad road;
    road.engine.RunFrames(200, 0.02);
    for (auto _ : state) road.engine.Frame(0.02);
}
BENCHMARK(BM_VehicleStepParked)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
