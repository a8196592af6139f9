#include "app/frame_cap.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

FrameCap::Clock::time_point at(double ms) {
    return FrameCap::Clock::time_point(
        duration_cast<FrameCap::Clock::duration>(duration<double, std::milli>(ms + 1000)));
}

double ms(FrameCap::Clock::duration d) {
    return duration<double, std::milli>(d).count();
}

}  // namespace

// At 100 frames a second (10 ms a frame): when each frame's work ends (the call's time)
// and the sleep that keeps the next frame from starting early.
TEST(FrameCap, SleepsOutTheRestOfEachFrameAndNeverRunsMissedFramesBackToBack) {
    FrameCap cap(100);
    EXPECT_NEAR(ms(cap.period()), 10, 1e-6);
    struct Step {
        double now_ms;
        double sleep_ms;
        const char* why;
    };
    const Step steps[] = {
        {0, 0, "the first frame starts the schedule"},
        {3, 7, "a quick frame waits for its slot"},
        {12, 8, "the next slot is 20 ms"},
        {25, 5, "a frame 5 ms late still keeps the schedule: the next slot is 30 ms"},
        {30, 10, "on time"},
        {75, 0, "far behind: a fresh schedule instead of a burst of frames"},
        {76, 9, "counted from the fresh start at 75 ms"},
    };
    for (const Step& s : steps) EXPECT_NEAR(ms(cap.delay(at(s.now_ms))), s.sleep_ms, 1e-3) << s.why;
}

TEST(FrameCap, ANonsenseRateStillCapsAtOneFrameASecond) {
    EXPECT_NEAR(ms(FrameCap(0).period()), 1000, 1e-6);
    EXPECT_NEAR(ms(FrameCap(-5).period()), 1000, 1e-6);
}
