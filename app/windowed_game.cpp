/*
 * Joins a running engine to a window and reports when that fails. The window system is installed
 * first; screenshots, sounds and rumble follow only once it stands.
 */
#include "app/windowed_game.h"

#include "app/gamepad_rumble.h"
#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/system/screen_capture.h"
#include "platform/device/haptics.h"
#include "render/audio_output.h"
#include "render/window_system.h"
#include "render/window.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

namespace game {

// A variable set to an empty string counts as unset. No connection is tried, so OpenWindow can
// still fail after true.
bool WindowAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool OpenWindow(engine::Engine& engine, const std::filesystem::path& assetsDir,
                std::chrono::steady_clock::time_point launchedAt, std::string* why) {
    render::WindowSystem* windowSystem = nullptr;
    try {
        render::WindowSystemOptions options;
        options.launchedAt = launchedAt;
        options.window.icon = assetsDir / "desktop" / "icons" / "64x64" / "shuttle-trails.png";
        windowSystem = &render::WindowSystem::Install(engine, options);
    } catch (const std::exception& error) {
        // Nothing after the installation has been set up at this point, so the caller gets false
        // with only the reason to deal with.
        engine::Logger::Error(std::string("Cannot open the window: ") + error.what());
        if (why) *why = error.what();
        return false;
    }
    // The callback keeps a plain pointer, so it must not be called once the window system is gone.
    engine::ScreenCapture::Install([windowSystem](const std::filesystem::path& file) { windowSystem->RequestScreenshot(file); });
    const auto sounds = assetsDir / "sounds";
    // A missing sounds folder is no failure: no clips are loaded from it.
    if (std::filesystem::is_directory(sounds)) render::AudioOutput::LoadClips(sounds);
    platform::Haptics::SetBackend(std::make_unique<GamepadRumble>());
    return true;
}

void ReportNoWindow(const std::string& why) {
    const std::string message = "Shuttle Trails cannot open its window: " + why +
                                ".\nThe game needs OpenGL 3.3 (on Debian: the packages libgl1 and libgl1-mesa-dri). "
                                "To play without a window, start it with --headless.";
    std::fprintf(stderr, "shuttle-trails: %s\n", message.c_str());
    render::Window::ShowErrorBox("Shuttle Trails", message);
}

double WindowFrameDelta(engine::Engine& engine) {
    auto* windowSystem = engine.GetSystem<render::WindowSystem>();
    // Without a window system there is nothing to measure, so a fixed 60th of a second is
    // returned.
    return windowSystem ? windowSystem->FrameDelta() : 1.0 / 60.0;
}

}  // namespace game
