#pragma once

#include <chrono>
#include <filesystem>

namespace engine {
class Engine;
}

namespace game {

// True when this build has the window and a display to open it on.
bool WindowAvailable();

// Opens the window on a running engine (input, drawing, the sounds of `assetsDir`, rumble);
// false, with the reason logged, when it cannot be opened. The first frame on screen is logged with the
// time since `launchedAt`.
bool OpenWindow(engine::Engine& engine, const std::filesystem::path& assetsDir,
                std::chrono::steady_clock::time_point launchedAt);

// Real seconds since the previous frame, as the window measures them.
double WindowFrameDelta(engine::Engine& engine);

}  // namespace game
