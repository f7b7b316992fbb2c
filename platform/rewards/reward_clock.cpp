/*
 * Gives the current time, from the supplied source if there is one, and turns a time into a local
 * day number.
 */
#include "platform/rewards/reward_clock.h"

#include <chrono>
#include <ctime>

namespace platform {

std::int64_t RewardClock::Now() const {
    if (source_) return source_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t RewardClock::LocalDay(std::int64_t secondsSinceEpoch) {
    std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&time, &local);
    using namespace std::chrono;
    // tm counts years from 1900 and months from 0, so 70, 0 and 1 give 1970-01-01, day 0.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    return sys_days(date).time_since_epoch().count();
}

}  // namespace platform
