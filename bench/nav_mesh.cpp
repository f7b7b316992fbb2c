/*
 * Times two navigation mesh operations on a synthetic town: building the mesh, and finding a path
 * from one corner of the grid to the opposite one. RoadGrid supplies the same slabs and obstacles
 * to both benchmarks. The path benchmark builds its mesh once, before the timed loop.
 */
#include "core/system/logger.h"
#include "core/navigation/nav_mesh.h"

#include <benchmark/benchmark.h>

namespace {

using engine::NavMesh;
using engine::NavMeshBuildSettings;
using engine::NavMeshSource;
using engine::Vector3;

// Five lines each way with four slabs per line make 2 * 5 * 4 = 40 slabs.
constexpr int kBlocks = 4;           // 5 x 5 crossings
constexpr float kBlockLength = 50;   // metres between crossings
constexpr float kRoadWidth = 8;

// A town grid of 40 road slabs, each running from one crossing to the next, with a parked
// car on every other one.
NavMeshSource RoadGrid() {
    NavMeshSource source;
    for (int row = 0; row <= kBlocks; ++row)
        for (int block = 0; block < kBlocks; ++block) {
            // Row 1, block 0 gives along 25 and across 50: one slab centred at x 25, z 50 and its
            // mirror at x 50, z 25.
            float along = (block + 0.5f) * kBlockLength, across = row * kBlockLength;
            float yaw = 90;
            for (Vector3 center : {Vector3{along, -0.25f, across}, Vector3{across, -0.25f, along}}) {
                // The box is long in z, so yaw 90 lays the first slab along x and yaw 0 leaves the
                // second along z. The extra road width makes slabs overlap at the crossings, and
                // the centre at -0.25 puts their top at height 0.
                source.AddBox(center, {kRoadWidth, 0.5f, kBlockLength + kRoadWidth}, yaw);
                if ((row + block) % 2 == 0) source.AddObstacle(center + Vector3{1.5f, 1.25f, 1.5f}, {2, 2.5f, 2});
                yaw = 0;
            }
        }
    return source;
}

// Keeps the build's log line out of the benchmark output.
engine::LogCapture& Quiet() {
    // Static, so the capture lasts from the first call to the end of the process.
    static engine::LogCapture capture;
    return capture;
}

void BM_BuildRoadGrid(benchmark::State& state) {
    Quiet();
    NavMeshSource source = RoadGrid();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Build(source, NavMeshBuildSettings{});
        if (!mesh) {
            state.SkipWithError("build failed");
            return;
        }
        polygons = mesh->PolygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["slabs"] = static_cast<double>(source.TriangleCount() / 2);
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildRoadGrid)->Unit(benchmark::kMillisecond);

void BM_PathAcrossRoadGrid(benchmark::State& state) {
    Quiet();
    auto mesh = NavMesh::Build(RoadGrid(), NavMeshBuildSettings{});
    if (!mesh) {
        state.SkipWithError("build failed");
        return;
    }
    const float far = kBlocks * kBlockLength;
    std::vector<Vector3> corners;
    for (auto _ : state) {
        // Both ends lie on z-running roads, 5 metres in from opposite corners: (0, 0, 5) to (200,
        // 0, 195).
        auto status = mesh->CalculatePath({0, 0, 5}, {far, 0, far - 5}, corners);
        if (status != engine::NavMeshPathStatus::PathComplete) {
            state.SkipWithError("no complete route across the grid");
            return;
        }
        benchmark::DoNotOptimize(corners.data());
    }
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_PathAcrossRoadGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
