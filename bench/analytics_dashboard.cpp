// The operators' dashboard over a collected file of 1,000,000 events: the first answer
// (which reads the whole file), an answer after a batch of 1,000 more lines was appended,
// and an answer with nothing new (the totals filtered and written as JSON).
#include "platform/analytics/analytics_dashboard.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kFirstDay = 1766534400;  // 2025-12-24 UTC

// What a few thousand players' sessions look like: a start, levels of both modes started,
// completed or failed, ads shown and their revenue, and an end.
std::string Events(int count, int first) {
    std::string text;
    const char* modes[] = {"Mission", "Parking"};
    for (int i = first; i < first + count; ++i) {
        const int session = i / 40;
        const int step = i % 40;
        nlohmann::json event{{"id", "s" + std::to_string(session) + "-" + std::to_string(step)},
                             {"session", "s" + std::to_string(session)},
                             {"at", kFirstDay + session * 60.0 + step},
                             {"played", step * 5.0}};
        // The order of the tests matters: step 39 also leaves remainder 3, so session_end has to
        // be picked before the ad branch. Steps 1 and 2 start and finish LevelNo0, step 3 shows an
        // ad, step 4 falls to the last branch, and steps 37 and 38 play LevelNo9. A level fails
        // when i is a multiple of 7.
        if (step == 0) event["kind"] = "session_start";
        else if (step == 39) event.update({{"kind", "session_end"}, {"length", 195.0}});
        else if (step % 4 == 1 || step % 4 == 2)
            event.update({{"kind", "progression"}, {"status", step % 4 == 1 ? "start" : (i % 7 ? "complete" : "fail")},
                          {"progression", "LevelNo" + std::to_string(step / 4)}, {"mode", modes[session % 2]}});
        else if (step % 4 == 3)
            event.update({{"kind", "design"}, {"event", "ad_impression"},
                          {"fields", {{"ad_platform", session % 3 ? "max" : "admob"}, {"ad_source", "network"},
                                      {"ad_unit_name", "unit"}, {"ad_format", session % 2 ? "INTER" : "BANNER"},
                                      {"currency", "USD"}, {"value", session % 3 ? 0.0021 : 2100.0}}}});
        else
            event.update({{"kind", "design"}, {"event", "mediated_interstitial"}});
        // The last line ends in a newline too, so a later append starts on a line of its own.
        text += event.dump() + "\n";
    }
    return text;
}

class CollectedFile {
public:
    // The process id keeps two runs at once from sharing a file. The stream is a temporary, closed
    // at the end of the statement, so the lines are written out before a dashboard opens the path.
    explicit CollectedFile(int events) : path_(fs::temp_directory_path() / ("bench-collected-" + std::to_string(::getpid()) + ".jsonl")) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << Events(events, 0);
    }
    ~CollectedFile() { fs::remove(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Parking is the mode of the odd sessions, so this filter matches half of them.
const platform::HttpExchange kFunnel{"GET", "/dashboard/api/funnel", {{"mode", "Parking"}}, ""};

void BM_DashboardFirstAnswer(benchmark::State& state) {
    const CollectedFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new dashboard per iteration has no totals yet, so Handle has to read the whole file
        // again.
        auto dashboard = std::make_unique<platform::AnalyticsDashboard>(file.path());
        benchmark::DoNotOptimize(dashboard->Handle(kFunnel));
        state.PauseTiming();  // freeing the totals is no part of the answer
        dashboard.reset();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(state.range(0));
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file.path())) / 1e6;
}
BENCHMARK(BM_DashboardFirstAnswer)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DashboardAnswerAfterAppend(benchmark::State& state) {
    const CollectedFile file(1000000);
    platform::AnalyticsDashboard dashboard(file.path());
    // Takes the first million lines before the loop, so the timed calls meet only appended ones.
    dashboard.Handle(kFunnel);
    int next = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        // 1,000 events are 25 whole sessions, and next moves on with them to keep the ids new. The
        // file grows with each iteration.
        std::ofstream(file.path(), std::ios::binary | std::ios::app) << Events(1000, next);
        next += 1000;
        state.ResumeTiming();
        benchmark::DoNotOptimize(dashboard.Handle(kFunnel));
    }
}
BENCHMARK(BM_DashboardAnswerAfterAppend)->Unit(benchmark::kMillisecond);

void BM_DashboardPageNothingNew(benchmark::State& state) {
    const CollectedFile file(1000000);
    platform::AnalyticsDashboard dashboard(file.path());
    const platform::HttpExchange page{"GET", "/dashboard/", {}, ""};
    // The untimed first request reads the file.
    dashboard.Handle(page);
    for (auto _ : state) benchmark::DoNotOptimize(dashboard.Handle(page));
}
BENCHMARK(BM_DashboardPageNothingNew)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
