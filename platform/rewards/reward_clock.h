#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Wall-clock time for the reward components, which count real days and hours across
// restarts. Tests give it a source of their own to move the calendar.
class RewardClock {
public:
    using Source = std::function<std::int64_t()>;  // seconds since the Unix epoch

    RewardClock() = default;  // the system clock
    explicit RewardClock(Source source) : source_(std::move(source)) {}

    std::int64_t Now() const;
    // The local calendar date of Now(), as a day number (1970-01-01 is 0).
    std::int64_t Today() const { return LocalDay(Now()); }

    static std::int64_t LocalDay(std::int64_t secondsSinceEpoch);

private:
    Source source_;
};

}  // namespace platform
