#include "core/physics/box_collider.h"
#include "core/scene/engine.h"
#include "core/scene/game_object.h"
#include "core/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_data.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

// A parking lot: a 200 m slab, 300 static barriers and parked cars in rows, 50 loose cones
// and crates, and the bus driving a slow circle through them.
struct ParkingLot {
    Engine engine;
    platform::VehicleController* bus = nullptr;

    ParkingLot() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->transform()->SetLocalScale({200, 1, 200});
        ground->AddComponent<BoxCollider>();
        for (int i = 0; i < 300; ++i) {
            GameObject* still = GameObject::Create("Parked");
            const float x = static_cast<float>(i % 30) * 6.0f - 87.0f;
            const float z = static_cast<float>(i / 30) * 18.0f - 81.0f;
            still->transform()->SetPosition({x, 0.75f, z});
            still->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 4.5f});
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* cone = GameObject::Create("Cone");
            cone->transform()->SetPosition({static_cast<float>(i % 10) * 3.0f - 15.0f, 0.4f, static_cast<float>(i / 10) * 9.0f - 27.0f + 4.5f});
            cone->AddComponent<BoxCollider>()->SetSize({0.5f, 0.8f, 0.5f});
            cone->AddComponent<Rigidbody>()->SetMass(5);
        }
        auto data = platform::VehicleData::Load(ST_ASSETS_DIR "/vehicles/bus.json");
        bus = GameObject::Create("Bus")->AddComponent<platform::VehicleController>();
        bus->transform()->SetPosition({0, 0.5f, -36});
        if (!data || !bus->Apply(*data)) std::abort();
        engine.RunFrames(100, 0.02);
    }
};

// Frames of exactly one fixed step each while the bus drives through the loose cones; the
// percentiles of the step times are reported as counters (µs).
void BM_ParkingLotStep(benchmark::State& state) {
    ParkingLot lot;
    lot.bus->SetInputs({.throttle = 0.35f, .steer = 0.3f});
    std::vector<double> micros;
    micros.reserve(100000);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        lot.engine.Frame(0.02);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p95_us"] = at(0.95);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_ParkingLotStep)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
