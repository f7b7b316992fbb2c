#pragma once

#include <string>
#include <sys/types.h>

namespace render {

// An X display for windows where there is no screen (tests, benchmarks, CI): when DISPLAY
// is unset it starts `Xvfb -screen 0 1280x720x24 -noreset` on a free display number (Xvfb picks
// it and reports it back, so parallel runs never collide), waits a bounded time for it,
// and sets DISPLAY. The server is stopped when this object goes.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay() { Stop(); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // True when a display is there (already, or started now); logs why not otherwise.
    bool Ensure(int timeoutMilliseconds = 10000);
    void Stop();
    bool started() const { return pid_ > 0; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace render
