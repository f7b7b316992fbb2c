#include "platform/vehicle/steer_ramp.h"

#include <algorithm>
#include <cmath>

namespace platform {

float SteerRamp::Next(float target, float seconds) {
    target = std::isfinite(target) ? std::clamp(target, -1.0f, 1.0f) : 0.0f;
    float left = std::max(0.0f, seconds);
    // Coming back (or crossing) the middle first, at the return rate.
    const bool returning = value_ * target < 0 || std::abs(target) < std::abs(value_);
    if (returning) {
        const float goal = value_ * target < 0 ? 0.0f : target;
        const float needed = std::abs(value_ - goal) * kOutSeconds;
        if (needed > left) {
            value_ += std::copysign(left / kOutSeconds, goal - value_);
            return value_;
        }
        value_ = goal;
        left -= needed;
    }
    // Then out towards the target, at the slower rate.
    const float step = left / kInSeconds;
    value_ = std::abs(target - value_) <= step ? target : value_ + std::copysign(step, target - value_);
    return value_;
}

}  // namespace platform
