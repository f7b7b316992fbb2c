#pragma once

#include <chrono>

namespace render {

// Keeps frames to Application::targetFrameRate: after a frame, waits out what is left of
// its share of a second. A late frame waits nothing and the schedule restarts from now,
// so one slow frame does not make the next ones rush. Zero or negative rates do not wait
// (vsync, when on, paces the frames instead).
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to wait at `now` for a frame rate of `fps`; moves the schedule on.
    Clock::duration NextWait(Clock::time_point now, int fps);
    void Wait(int fps);  // sleeps for NextWait(now)

private:
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace render
