/*
 * Returns the system time unless a pinned one is set; one mutex covers both reading and pinning,
 * so the two may come from different threads.
 */
#include "core/flow/wall_clock.h"

#include <mutex>

namespace engine {

namespace {

std::mutex& PinMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<WallClock::TimePoint>& Pinned() {
    static std::optional<WallClock::TimePoint> pinned;
    return pinned;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    std::lock_guard lock(PinMutex());
    return Pinned().value_or(std::chrono::system_clock::now());
}

void WallClock::Pin(std::optional<TimePoint> time) {
    std::lock_guard lock(PinMutex());
    Pinned() = time;
}

}  // namespace engine
