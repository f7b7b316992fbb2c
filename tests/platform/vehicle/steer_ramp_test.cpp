/*
 * Checks how SteerRamp moves its value towards a target over given times, at one rate away from
 * the middle and another back to it. Each case sets up its own ramp, so only the start, target and
 * time decide the result.
 */
#include "platform/vehicle/steer_ramp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace platform {
namespace {

TEST(SteerRampTest, EasesInSlowlyAndOutQuickly) {
    struct Case {
        const char* name;
        float start;   // where the ramp stands (reached by asking for it long enough)
        float target;
        float seconds;
        float expected;
    } cases[] = {
        {"half way in", 0, 1, SteerRamp::kInSeconds / 2, 0.5f},
        {"full after the ramp", 0, -1, SteerRamp::kInSeconds, -1},
        {"no further than full", 0, 1, 5, 1},
        {"half way out", 1, 0, SteerRamp::kOutSeconds / 2, 0.5f},
        {"back in the middle after the return", -1, 0, SteerRamp::kOutSeconds, 0},
        // Through the middle at the return rate, then on at the slower one.
        {"reversing", 1, -1, SteerRamp::kOutSeconds + SteerRamp::kInSeconds / 4, -0.25f},
        {"no time, no change", 1, -1, 0, 1},
        {"a broken target is the middle", 1, std::numeric_limits<float>::quiet_NaN(), SteerRamp::kOutSeconds, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteerRamp ramp;
        // Ten seconds is far longer than the ramp needs, so the value stands exactly at start
        // before the measured call.
        ramp.Next(c.start, 10);
        ASSERT_FLOAT_EQ(ramp.value(), c.start);
        EXPECT_NEAR(ramp.Next(c.target, c.seconds), c.expected, 1e-5f);
    }
}

// Three frames are 0.05 s and reach 0.25; the return covers that within two frames and must stop
// at 0, not pass it.
TEST(SteerRampTest, ATapAtFrameRateGivesASmallCorrection) {
    SteerRamp ramp;
    float most = 0;
    for (int frame = 0; frame < 3; ++frame) most = ramp.Next(1, 1.0f / 60);
    EXPECT_NEAR(most, 0.25f, 1e-4f);
    for (int frame = 0; frame < 2; ++frame) ramp.Next(0, 1.0f / 60);
    EXPECT_FLOAT_EQ(ramp.value(), 0);
}

}  // namespace
}  // namespace platform
