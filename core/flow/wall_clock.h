#pragma once

#include <chrono>
#include <optional>

namespace engine {

// The calendar time of the device (what DateTime.Now would say), which tests can pin.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Pins Now() (tests); nothing goes back to the system clock.
    static void Pin(std::optional<TimePoint> time);
};

}  // namespace engine
