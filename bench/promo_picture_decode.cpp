// What decoding a cross-promotion picture costs: the time a frame would stand still if the
// picture were decoded on it, which is why texture requests decode on a thread of their own.
// The pictures are the shipped feed's: a 256 x 256 icon and a 960 x 540 image promotion.
#include "core/graphics/texture2d.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Decode(benchmark::State& state, const char* relative) {
    const std::vector<uint8_t> bytes = Read(std::string(ST_ASSETS_DIR) + "/remote/promo/" + relative);
    if (bytes.empty()) {
        state.SkipWithError("picture missing");
        return;
    }
    for (auto _ : state) {
        std::string error;
        auto picture = engine::Texture2D::Decode(bytes, 1024, &error);
        benchmark::DoNotOptimize(picture);
        if (!picture) state.SkipWithError(error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeIcon(benchmark::State& state) { Decode(state, "list1/icons/game1.png"); }
void BM_DecodeImagePromotion(benchmark::State& state) { Decode(state, "list1/promotion1.png"); }

BENCHMARK(BM_DecodeIcon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeImagePromotion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
