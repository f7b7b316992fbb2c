#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// True when this build has the window and a display to open it on.
bool WindowAvailable();

// Opens the window on a running engine (input, drawing, the sounds of `assetsDir`, rumble);
// false, with the reason logged and in `why`, when it cannot be opened. The first frame on
// screen is logged with the time since `launchedAt`.
bool OpenWindow(engine::Engine& engine, const std::filesystem::path& assetsDir,
                std::chrono::steady_clock::time_point launchedAt, std::string* why = nullptr);
// Says on stderr, and in a desktop message box where one can be shown, that the window could
// not open and why.
void ReportNoWindow(const std::string& why);

// Real seconds since the previous frame, as the window measures them.
double WindowFrameDelta(engine::Engine& engine);

}  // namespace game
