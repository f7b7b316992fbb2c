#include "content/environment_data.h"
#include "content/environment_scene_builder.h"
#include "content/level_nav_mesh.h"
#include "core/navigation/baked_nav_mesh.h"
#include "core/navigation/nav_mesh.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

game::EnvironmentData Town() {
    game::EnvironmentData data;
    std::string error;
    if (!game::LoadEnvironmentData(ST_ASSETS_DIR "/environments/offroad1.json", data, &error)) std::abort();
    return data;
}

// Building the navigation mesh of the shipped town from its roads, as a scene load does.
void BM_BuildTownNavMesh(benchmark::State& state) {
    const game::EnvironmentData data = Town();
    const NavMeshSource source = game::EnvironmentSceneBuilder::NavSource(data);
    const NavMeshBuildSettings settings = game::EnvironmentSceneBuilder::NavSettings();
    // Source and settings are ready before the loop, so an iteration holds the build and the
    // release of the mesh at the end of the body.
    for (auto _ : state) {
        auto mesh = NavMesh::Build(source, settings);
        if (!mesh) std::abort();
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_BuildTownNavMesh)->Unit(benchmark::kMillisecond);

// What a scene load does now: the town's baked mesh read, checked against the roads and
// loaded (the source is made from the roads either way).
void BM_LoadBakedTownNavMesh(benchmark::State& state) {
    const game::EnvironmentData data = Town();
    const NavMeshSource source = game::EnvironmentSceneBuilder::NavSource(data);
    const NavMeshBuildSettings settings = game::EnvironmentSceneBuilder::NavSettings();
    const auto file = game::LevelNavMesh::BakedFileOf(ST_ASSETS_DIR "/environments/offroad1.json");
    if (BakedNavMesh::ReadFile(file, source, settings).state != BakedNavMesh::State::kCurrent) {
        state.SkipWithError("the town's baked mesh is missing or stale");
        return;
    }
    for (auto _ : state) {
        auto mesh = BakedNavMesh::LoadOrBuild(file, source, settings);
        if (!mesh) std::abort();
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_LoadBakedTownNavMesh)->Unit(benchmark::kMillisecond);

// findPath plus findStraightPath between 200 fixed pairs of points on the town's roads;
// percentiles per query as counters (µs).
void BM_TownPathQueries(benchmark::State& state) {
    const game::EnvironmentData data = Town();
    auto mesh = NavMesh::Build(game::EnvironmentSceneBuilder::NavSource(data), game::EnvironmentSceneBuilder::NavSettings());
    if (!mesh) std::abort();
    // Points on the mesh from a fixed grid over its bounds, paired far apart.
    std::vector<Vector3> points;
    const Vector3 low = mesh->BoundsMin(), high = mesh->BoundsMax();
    for (int gx = 0; gx < 40 && points.size() < 400; ++gx)
        for (int gz = 0; gz < 40 && points.size() < 400; ++gz) {
            // The half step puts probes at cell centres, off the edges of the bounds: over a width
            // of 400 the first lies 5 in, the next 15.
            Vector3 probe{low.x + (high.x - low.x) * (static_cast<float>(gx) + 0.5f) / 40.0f, (low.y + high.y) / 2,
                          low.z + (high.z - low.z) * (static_cast<float>(gz) + 0.5f) / 40.0f};
            Vector3 hit;
            if (mesh->SamplePosition(probe, 3.0f, hit)) points.push_back(hit);
        }
    if (points.size() < 20) std::abort();
    std::vector<std::pair<Vector3, Vector3>> pairs;
    // The strides are fixed, so a given mesh yields the same pairs in each run: with 400 points, i
    // = 1 pairs point 7 with point 213.
    for (size_t i = 0; pairs.size() < 200; ++i)
        pairs.emplace_back(points[(i * 7) % points.size()], points[(i * 13 + points.size() / 2) % points.size()]);
    std::vector<double> micros;
    std::vector<Vector3> corners;
    for (auto _ : state) {
        for (const auto& [from, to] : pairs) {
            auto start = std::chrono::steady_clock::now();
            mesh->CalculatePath(from, to, corners);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    // Needs sorted, non-empty samples and truncates the rank: 20 iterations of 200 queries give
    // 4000, so 0.95 reads index 3799.
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p95_us"] = at(0.95);
    state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_TownPathQueries)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
