// Time for one committed SetInt on a real file: the cost a menu pays when the player
// changes a setting. Reports the distribution, since a rare slow write (a WAL
// checkpoint) is what a player would notice.
#include "core/storage/preference_store.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void BM_PreferenceSetIntCommitted(benchmark::State& state) {
    // The process id and a random number go into the directory name, so two runs, even at the same
    // moment, don't share a database file.
    const fs::path dir = fs::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(std::random_device{}()));
    const int keyCount = static_cast<int>(state.range(0));
    std::vector<double> micros;
    {
        // The store lives in its own block so that it is destroyed, and done with its file, before
        // the directory is removed below.
        engine::PreferenceStore store(dir / "prefs.db");
        if (!store.IsPersistent()) {
            state.SkipWithError("the store could not open a file");
            return;
        }
        std::vector<std::string> keys;
        for (int i = 0; i < keyCount; ++i) {
            keys.push_back("settings.key-" + std::to_string(i));
            store.SetInt(keys.back(), i);
        }
        micros.reserve(static_cast<size_t>(state.max_iterations));
        int value = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // The keys are written in turn: with 50 keys, value 49 goes to the last key and value
            // 50 to the first again.
            store.SetInt(keys[static_cast<size_t>(value) % keys.size()], value);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            // UseManualTime makes this the iteration's time, so the push_back below isn't counted.
            state.SetIterationTime(elapsed.count());
            micros.push_back(elapsed.count() * 1e6);
            ++value;
        }
    }
    // With an error_code, a failed removal is ignored instead of throwing out of the benchmark.
    std::error_code ec;
    fs::remove_all(dir, ec);

    std::sort(micros.begin(), micros.end());
    auto percentile = [&](double p) {
        // Needs the sorted samples. The index is cut to a whole number: for 20,000 samples, 0.99 *
        // 19,999 = 19,799.01 picks element 19,799.
        return micros[static_cast<size_t>(p * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p95_us"] = percentile(0.95);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = micros.back();
    // upper_bound finds the first sample above 1000 µs, so one of exactly 1000 isn't counted.
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}
BENCHMARK(BM_PreferenceSetIntCommitted)
    ->Arg(50)
    ->Arg(1000)
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
