/*
 * Spaces frames evenly by remembering when the next one is due and sleeping until then.
 */
#include "render/frame_pacer.h"

#include <thread>

namespace render {

FramePacer::Clock::duration FramePacer::NextWait(Clock::time_point now, int fps) {
    if (fps <= 0) {
        started_ = false;
        return Clock::duration::zero();
    }
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (!started_ || now >= due_) {
        started_ = true;
        due_ = now + period;
        return Clock::duration::zero();
    }
    auto wait = due_ - now;
    // Counted from the old due time, not from now, so a sleep that overruns shortens the next wait
    // instead of adding up.
    due_ += period;
    return wait;
}

void FramePacer::Wait(int fps) {
    auto wait = NextWait(Clock::now(), fps);
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

}  // namespace render
