#pragma once

#include <optional>
#include <string>

namespace engine {

// The device's graphics memory as its driver reports it, for the device tiers. The window
// fills it once its OpenGL context is up; headless runs leave it empty.
class GraphicsMemory {
public:
    struct Report {
        int megabytes = 0;
        std::string source;  // which query answered ("GLX_MESA_query_renderer" ...)
    };
    static void SetReported(Report report);
    static std::optional<Report> reported();
    static void Clear();
    // The machine's system memory in megabytes (the headless stand-in).
    static int SystemMemoryMegabytes();
};

}  // namespace engine
