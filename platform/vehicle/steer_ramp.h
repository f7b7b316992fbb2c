#pragma once

namespace platform {

// Eases an all-or-nothing steer (a button held or not) in and out, so a tap gives a small
// correction and a held button full lock a moment later. Towards the middle it moves faster
// than away from it: letting go straightens the wheels at once.
class SteerRamp {
public:
    static constexpr float kInSeconds = 0.2f;   // from the middle to full lock
    static constexpr float kOutSeconds = 0.1f;  // from full lock back to the middle

    // The eased steer after `seconds` more of asking for `target` (-1 .. 1).
    float Next(float target, float seconds);
    float value() const { return value_; }
    void Reset() { value_ = 0; }

private:
    float value_ = 0;
};

}  // namespace platform
