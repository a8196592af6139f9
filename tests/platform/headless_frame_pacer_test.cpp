#include "platform/backend/headless/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/core/engine.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

// A pacer on a clock of the test's own: a frame's work moves it on by hand, a sleep
// moves it to the time slept to.
class FramePacing : public testing::Test {
  protected:
    using Clock = FramePacer::Clock;
    Engine engine;
    Clock::time_point now{Clock::duration(1'000'000'000)};
    const Clock::time_point start = now;
    bool pacing = true;
    std::vector<Clock::time_point> sleeps;
    FramePacer pacer{[this] { return pacing; }, [this] { return now; },
                     [this](Clock::time_point t) {
                         sleeps.push_back(t);
                         now = t;
                     }};

    // One frame whose own work takes `work`.
    void frame(Clock::duration work = 5ms) {
        now += work;
        pacer.frame_end(engine);
    }
};

}  // namespace

TEST_F(FramePacing, AnUnpacedRunNeverSleeps) {
    pacing = false;
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(now, start + 60 * 5ms);
}

TEST_F(FramePacing, PacedFramesEndOneFrameApartWhateverTheirWork) {
    frame();
    const Clock::time_point first = now;
    EXPECT_EQ(first, start + 5ms + FramePacer::kFrame);
    for (int i = 1; i < 60; ++i) frame(i % 2 ? 1ms : 12ms);
    ASSERT_EQ(sleeps.size(), 60u);
    for (size_t i = 0; i < sleeps.size(); ++i)
        EXPECT_EQ(sleeps[i], first + static_cast<int>(i) * FramePacer::kFrame) << "frame " << i;
}

TEST_F(FramePacing, ASlowFrameIsMadeUpByTheNextOnesWithoutDrift) {
    frame();
    const Clock::time_point first = now;
    frame(30ms);  // late by about 13 ms: the next frame does not sleep
    frame(1ms);
    for (int i = 0; i < 10; ++i) frame(1ms);
    EXPECT_EQ(now, first + 12 * FramePacer::kFrame) << "back on the schedule of the first frame";
}

TEST_F(FramePacing, AStallStartsTheCountAgainInsteadOfRacingToCatchUp) {
    frame();
    frame(2s);  // a debugger, a swapped-out machine
    const Clock::time_point after_stall = now;
    for (int i = 0; i < 5; ++i) frame(0ms);
    EXPECT_EQ(now, after_stall + 5 * FramePacer::kFrame);
}

TEST_F(FramePacing, PacingThatStopsAndResumesCountsFromTheResumedFrame) {
    for (int i = 0; i < 3; ++i) frame();
    pacing = false;
    for (int i = 0; i < 3; ++i) frame();
    const size_t slept = sleeps.size();
    pacing = true;
    const Clock::time_point before = now;
    frame();
    ASSERT_EQ(sleeps.size(), slept + 1);
    EXPECT_EQ(now, before + 5ms + FramePacer::kFrame)
        << "a whole frame, not the old schedule's rest";
}
