// The embedded content server serving a static file to one keep-alive client on loopback
// (requests per second, the request log line included), and the cost of reading a remote
// ad configuration of many records.
#include "ads/ads_to_show_flag_struct_list.h"
#include "core/system/logger.h"
#include "platform/server/content_server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>

namespace {

void BM_ContentServerStaticFile(benchmark::State& state) {
    std::atomic<size_t> logged{0};
    // The line is formatted as in the game; only writing it to the terminal is left out.
    engine::Logger::Sink previous = engine::Logger::SetSink([&](engine::LogLevel, std::string_view) { ++logged; });
    {
        platform::ContentServerOptions options;
        options.root = std::filesystem::path(ST_ASSETS_DIR) / "remote";
        platform::ContentServer server(options);
        if (!server.Start()) {
            engine::Logger::SetSink(previous);
            state.SkipWithError("the content server did not start");
            return;
        }
        httplib::Client client("127.0.0.1", server.port());
        client.set_keep_alive(true);
        size_t bytes = 0;
        for (auto _ : state) {
            auto answer = client.Get("/ads_config.json?t=1766640000");
            if (!answer || answer->status != 200) {
                state.SkipWithError("a request failed");
                break;
            }
            bytes += answer->body.size();
        }
        state.SetItemsProcessed(state.iterations());
        state.SetBytesProcessed(static_cast<int64_t>(bytes));
    }
    engine::Logger::SetSink(previous);
    state.counters["log_lines"] = static_cast<double>(logged.load());
}
BENCHMARK(BM_ContentServerStaticFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AdConfigurationParse(benchmark::State& state) {
    nlohmann::json records = nlohmann::json::array();
    for (int i = 0; i < state.range(0); ++i)
        records.push_back({{"BundleId", "com.example.game" + std::to_string(i)}, {"ShowAdsFlag", true},
                           {"DoShowMediatedBanner", i % 2 == 0}, {"ShowBannerAdsFlag", true},
                           {"InGameAdsDelayTime", "120"}, {"BundleVersionCode", "1.0." + std::to_string(i)},
                           {"InterstitialAdDelayTime", "10"}, {"RewardedAdDelayTime", "30"}});
    const std::string text = nlohmann::json{{"AdIds", records}}.dump();
    std::string error;
    for (auto _ : state) {
        auto list = game::AdsToShowFlagStructList::FromJson(text, error);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["records"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AdConfigurationParse)->Arg(4)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
