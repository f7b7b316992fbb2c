// What a promotion picture costs to go up to the graphics card, plain and DXT5-compressed
// by the driver (Mesa's llvmpipe here), on the frame that first draws it.
#include "bench_window.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/graphics/texture.h"
#include "render/window_system.h"
#include "render/texture_cache.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// A 512 x 256 picture, the size of the large promotion, with soft shapes as artwork has.
std::shared_ptr<engine::Texture> Picture(bool compress) {
    auto texture = std::make_shared<engine::Texture>("promo", 512, 256);
    texture->pixels.resize(512 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            uint8_t* p = &texture->pixels[(static_cast<size_t>(y) * 512 + x) * 4];
            p[0] = static_cast<uint8_t>(128 + 127 * std::sin(x * 0.03));
            p[1] = static_cast<uint8_t>(128 + 127 * std::cos(y * 0.05));
            p[2] = static_cast<uint8_t>((x + y) / 3);
            p[3] = 255;
        }
    texture->compress = compress;
    return texture;
}

void BM_PromotionPictureUpload(benchmark::State& state) {
    if (!bench::SoftwareDisplay(state)) return;
    engine::Engine engine(bench::WindowedEngine());
    auto& windowSystem = bench::OpenWindow(engine, 320, 240);
    engine.RunFrames(1);
    const bool compress = state.range(0) != 0;
    if (compress && !windowSystem.textures().compressionAvailable()) {
        state.SkipWithError("the driver offers no S3TC");
        return;
    }
    const auto source = Picture(compress);
    for (auto _ : state) {
        auto texture = std::make_shared<engine::Texture>(*source);  // a new picture each time
        benchmark::DoNotOptimize(windowSystem.textures().Get(texture));
        glFinish();
        state.PauseTiming();
        texture.reset();
        windowSystem.textures().Prune();
        state.ResumeTiming();
    }
    state.SetLabel(compress ? "DXT5" : "RGBA8");
}
BENCHMARK(BM_PromotionPictureUpload)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
