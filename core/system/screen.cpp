/*
 * Records the screen's size, density and related settings in one ScreenSettings system of the
 * current engine. The static accessors all go through State(), so a value that is set shows up on
 * the next read. The setters only store what they are told and call no window.
 */
#include "core/system/screen.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"

#include <string>

namespace engine {

namespace {

struct ScreenSettings : EngineSystem {
    static constexpr SystemOrder kOrder = SystemOrder::kService;
    int width = 1280;
    int height = 720;
    float dpi = 96;
    bool fullScreen = false;
    int sleepTimeout = SleepTimeout::SystemSetting;
    int resolutionChanges = 0;
};

ScreenSettings& State() { return Engine::Current().GetOrAddSystem<ScreenSettings>(); }

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
bool Screen::fullScreen() { return State().fullScreen; }
int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { State().sleepTimeout = value; }
int Screen::resolutionChanges() { return State().resolutionChanges; }

void Screen::SetDpi(float dpi) {
    // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, while a plain
    // dpi <= 0 test would let it through.
    if (!(dpi > 0)) {
        Logger::Error("Screen dpi must be positive, got " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
}

bool Screen::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        Logger::Error("Screen resolution " + std::to_string(width) + "x" + std::to_string(height) + " is not valid");
        return false;
    }
    ScreenSettings& s = State();
    s.width = width;
    s.height = height;
    s.fullScreen = fullscreen;
    // Counts accepted calls, including one that repeats the current size.
    ++s.resolutionChanges;
    return true;
}

}  // namespace engine
