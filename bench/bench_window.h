#pragma once
// The window benchmarks' window: the real front end on a virtual X display, drawn by Mesa's
// software renderer, no vsync, no sound.
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "render/window_system.h"
#include "render/virtual_display.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

// False, with the benchmark skipped, when no display can be had.
inline bool SoftwareDisplay(benchmark::State& state) {
    static engine::LogCapture quiet;
    static render::VirtualDisplay display;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (display.Ensure()) return true;
    state.SkipWithError("no X display");
    return false;
}

inline engine::EngineOptions WindowedEngine() {
    engine::EngineOptions options;
    options.headless = false;
    return options;
}

inline render::WindowSystem& OpenWindow(engine::Engine& engine, int width, int height) {
    render::WindowSystemOptions options;
    options.window.width = width;
    options.window.height = height;
    options.window.vsync = false;
    options.audio = false;
    return render::WindowSystem::Install(engine, options);
}

}  // namespace bench
