/*
 * Keeps one message and its start time in a slot shared by the whole process; a new message
 * replaces the old one.
 */
#include "core/system/shown_toast.h"

#include <chrono>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

struct Shown {
    std::string message;
    Clock::time_point since;
};

Shown& Slot() {
    static Shown shown;
    return shown;
}

}  // namespace

void ShownToast::Show(std::string message) { Slot() = {std::move(message), Clock::now()}; }

std::string ShownToast::Current() {
    const Shown& shown = Slot();
    // Expiry is worked out on each read, with no timer, and the steady clock ignores system time
    // changes.
    const std::chrono::duration<double> age = Clock::now() - shown.since;
    return age.count() < kSeconds ? shown.message : std::string();
}

void ShownToast::Clear() { Slot() = {}; }

}  // namespace engine
