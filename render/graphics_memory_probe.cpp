/*
 * Finds out the amount of video memory by trying three vendor queries in turn and passing the
 * first answer on to engine::GraphicsMemory. Each query returns empty when its extension is absent
 * or its figure is not positive, which lets the next one try. A GL context must be current on the
 * calling thread.
 */
#include "render/graphics_memory_probe.h"

#include "core/system/graphics_memory.h"
#include "core/system/logger.h"

#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <optional>

namespace render {

namespace {

// NVX and ATI enums, in case the headers lack them.
constexpr GLenum kNvxDedicatedVideoMemory = 0x9047;  // kilobytes
constexpr GLenum kAtiTextureFreeMemory = 0x87FC;      // kilobytes, four values

std::optional<engine::GraphicsMemory::Report> AskMesa() {
    Display* display = glXGetCurrentDisplay();
    // There is no display when no GLX context is current, and the extension test needs one.
    if (!display || !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) return {};
    unsigned int megabytes = 0;
    if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &megabytes) || megabytes == 0) return {};
    return engine::GraphicsMemory::Report{static_cast<int>(megabytes), "GLX_MESA_query_renderer"};
}

std::optional<engine::GraphicsMemory::Report> AskNvidia() {
    if (!epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) return {};
    GLint kilobytes = 0;
    glGetIntegerv(kNvxDedicatedVideoMemory, &kilobytes);
    if (kilobytes <= 0) return {};
    // The driver answers in kilobytes and the report is in megabytes: 8388608 becomes 8192.
    return engine::GraphicsMemory::Report{kilobytes / 1024, "GL_NVX_gpu_memory_info"};
}

std::optional<engine::GraphicsMemory::Report> AskAmd() {
    if (!epoxy_has_gl_extension("GL_ATI_meminfo")) return {};
    // The query writes four integers, so the array must hold four even though just the first is
    // used. That one is memory free at the moment, not the total.
    GLint free[4] = {};
    glGetIntegerv(kAtiTextureFreeMemory, free);
    if (free[0] <= 0) return {};
    return engine::GraphicsMemory::Report{free[0] / 1024, "GL_ATI_meminfo (free texture memory)"};
}

}  // namespace

void ProbeGraphicsMemory() {
    std::optional<engine::GraphicsMemory::Report> report = AskMesa();
    if (!report) report = AskNvidia();
    if (!report) report = AskAmd();
    if (!report) {
        // Nothing is reported in this case, so GraphicsMemory keeps whatever it had.
        engine::Logger::Warning("The graphics driver does not say how much video memory there is");
        return;
    }
    engine::Logger::Info("Graphics memory: " + std::to_string(report->megabytes) + " MB (" + report->source + ")");
    engine::GraphicsMemory::SetReported(*report);
}

}  // namespace render
