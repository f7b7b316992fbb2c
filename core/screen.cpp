/*
 * Keeps the screen values in a system of the current engine, added with its defaults on first use.
 * SetDpi and SetResolution log and refuse values that are not positive, leaving the old ones in
 * place.
 */
#include "core/screen.h"

#include "core/engine.h"
#include "core/logger.h"

#include <string>

namespace engine {

namespace {

struct ScreenSettings : EngineSystem {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    bool fullScreen = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int resolutionChanges = 0;
};

ScreenSettings& Settings() { return Engine::Current().GetOrAddSystem<ScreenSettings>(); }

}  // namespace

int Screen::width() { return Settings().width; }
int Screen::height() { return Settings().height; }
float Screen::dpi() { return Settings().dpi; }
bool Screen::fullScreen() { return Settings().fullScreen; }
int Screen::sleepTimeout() { return Settings().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { Settings().sleepTimeout = value; }
int Screen::resolutionChanges() { return Settings().resolutionChanges; }

void Screen::SetDpi(float dpi) {
    // Written as a negation so that NaN, for which every ordered comparison is false, is refused
    // too.
    if (!(dpi > 0)) {
        Logger::Error("Screen dpi must be positive, got " + std::to_string(dpi));
        return;
    }
    Settings().dpi = dpi;
}

bool Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        Logger::Error("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) + " is not valid");
        return false;
    }
    ScreenSettings& s = Settings();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    // Counts each accepted call, even one repeating the current size, so a new request shows as a
    // changed count.
    ++s.resolutionChanges;
    return true;
}

}  // namespace engine
