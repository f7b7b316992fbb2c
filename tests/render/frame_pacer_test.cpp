#include "render/frame_pacer.h"

#include <gtest/gtest.h>

namespace render::test {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, WaitsOutTheRestOfEachFrameAndForgivesALateOne) {
    FramePacer pacer;
    Clock::time_point t{};
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    EXPECT_EQ(ms(pacer.NextWait(t, 50)), 0);              // the first frame starts the schedule
    EXPECT_NEAR(ms(pacer.NextWait(t + 5ms, 50)), 15, 1e-6);   // 5 ms of work in a 20 ms frame
    EXPECT_NEAR(ms(pacer.NextWait(t + 32ms, 50)), 8, 1e-6);   // next one due at 40 ms
    EXPECT_EQ(ms(pacer.NextWait(t + 100ms, 50)), 0);       // late: no wait ...
    EXPECT_NEAR(ms(pacer.NextWait(t + 110ms, 50)), 10, 1e-6);  // ... and no rush after it
    EXPECT_EQ(ms(pacer.NextWait(t + 111ms, -1)), 0);       // the platform's default: vsync paces
    EXPECT_EQ(ms(pacer.NextWait(t + 112ms, 0)), 0);
}

}  // namespace
}  // namespace render::test
