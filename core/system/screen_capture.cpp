/*
 * Passes a screenshot request on to the callback held by the current engine's ScreenCapture
 * system.
 */
#include "core/system/screen_capture.h"

#include "core/system/logger.h"

namespace engine {

void ScreenCapture::Install(Capture capture) {
    Engine::Current().GetOrAddSystem<ScreenCapture>().capture_ = std::move(capture);
}

bool ScreenCapture::Request(const std::filesystem::path& file) {
    ScreenCapture* self = Engine::Current().GetSystem<ScreenCapture>();
    // No system yet and an empty callback are treated alike; calling an empty std::function would
    // throw.
    if (!self || !self->capture_) {
        Logger::Warning("No window to take a screenshot of: " + file.string() + " was not saved");
        return false;
    }
    self->capture_(file);
    return true;
}

}  // namespace engine
