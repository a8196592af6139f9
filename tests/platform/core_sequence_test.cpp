/*
 * Checks in which frame sequences, repeating timers and fixed physics steps act. Each test builds
 * its own engine, attaches work to a component and advances time by hand, where frames(n) means n
 * steps of 1/60 s, so delays turn into frame numbers. The tasks report through raw pointers to the
 * test's locals, which must outlive every frame that resumes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/sequence.h"

using namespace eng;

namespace {

struct Host : Component {};

Task record_after(double s, std::vector<long>* frames) {
    co_await wait(s);
    frames->push_back(Engine::current()->time().frame_count());
}

// Has no end of its own, so the count stops rising only when the engine stops the sequence; until
// then it equals the number of frames that resumed it.
Task ticker(int* n) {
    for (;;) {
        co_await next_frame();
        ++*n;
    }
}

Task inner(std::vector<int>* log) {
    log->push_back(2);
    co_await next_frame();
    log->push_back(3);
}

Task outer(std::vector<int>* log) {
    log->push_back(1);
    co_await inner(log);
    log->push_back(4);
}

}  // namespace

TEST(Sequences, AWaitResumesOnTheFirstFrameWhoseClockReachesTheDeadline) {
    Engine engine;
    Host& h = engine.create("h").add<Host>();
    std::vector<long> frames;
    // Starting at a clock other than zero proves the wait counts from its own start: counted from
    // zero, it would already end at frame 60.
    engine.frames(1);  // frame 1, clock 1/60
    start_sequence(h, record_after(1.0, &frames));
    engine.frames(59);
    EXPECT_TRUE(frames.empty());  // frame 60: clock 1.0, deadline 61/60
    engine.frames(1);
    ASSERT_EQ(frames.size(), 1u);
    // 60 summed steps of 1/60 land a hair short; the tolerance still resumes on time.
    EXPECT_EQ(frames[0], 61);
}

TEST(Sequences, ZeroTimeScaleFreezesScaledWaitsButNotRealOnes) {
    Engine engine;
    Host& h = engine.create("h").add<Host>();
    std::vector<long> scaled;
    bool real_done = false;
    start_sequence(h, record_after(0.5, &scaled));
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda at the end of this statement.
    start_sequence(h, [](bool* done) -> Task {
        co_await wait_real(0.5);
        *done = true;
    }(&real_done));
    engine.time().set_time_scale(0);
    engine.frames(60);
    EXPECT_TRUE(scaled.empty());
    EXPECT_TRUE(real_done);
    engine.time().set_time_scale(1);
    // The scaled clock stood still, so the full 0.5 s is still due: 30 frames, plus one to spare.
    engine.frames(31);
    EXPECT_EQ(scaled.size(), 1u);
}

TEST(Sequences, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Engine engine;
    Object& o = engine.create("o");
    Host& h = o.add<Host>();
    int n = 0;
    SequenceId id = start_sequence(h, ticker(&n));
    engine.frames(3);
    EXPECT_EQ(n, 3);
    o.set_active(false);
    EXPECT_FALSE(sequence_running(id));
    o.set_active(true);
    engine.frames(3);
    EXPECT_EQ(n, 3);  // not restarted by reactivation

    int m = 0;
    start_sequence(h, ticker(&m));
    engine.frames(1);
    engine.destroy(o);
    engine.frames(3);
    EXPECT_EQ(m, 2);  // ran in the frame of the request, then stopped with the object
}

TEST(Sequences, DisablingTheComponentAloneKeepsThemRunning) {
    Engine engine;
    Host& h = engine.create("o").add<Host>();
    int n = 0;
    start_sequence(h, ticker(&n));
    h.set_enabled(false);
    engine.frames(2);
    EXPECT_EQ(n, 2);
}

TEST(Sequences, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    Engine engine;
    Host& h = engine.create("h").add<Host>();
    std::vector<int> log;
    // Awaiting a task starts it at once, so 2 is logged without a frame passing. When inner ends,
    // outer goes on in that same frame, so 3 and 4 arrive together.
    start_sequence(h, outer(&log));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));  // synchronous up to the first wait
    engine.frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Sequences, EndOfFrameAndWaitUntil) {
    Engine engine;
    Host& h = engine.create("h").add<Host>();
    int phase = 0;
    bool flag = false;
    start_sequence(h, [](int* p, bool* f) -> Task {
        co_await end_of_frame();
        *p = 1;
        co_await wait_until([f] { return *f; });
        *p = 2;
    }(&phase, &flag));
    EXPECT_EQ(phase, 0);
    engine.frames(1);
    EXPECT_EQ(phase, 1);
    engine.frames(3);
    EXPECT_EQ(phase, 1);
    flag = true;
    engine.frames(1);
    EXPECT_EQ(phase, 2);
}

TEST(RepeatingTimers, FirstCallAfterTheDelayThenEveryPeriodUntilCancelled) {
    Engine engine;
    Host& h = engine.create("h").add<Host>();
    std::vector<long> calls;
    TimerId id = engine.scheduler().add_timer(
        h, [&] { calls.push_back(engine.time().frame_count()); }, 0.5, 1.0);
    engine.frames(150);  // 2.5 s
    EXPECT_EQ(calls, (std::vector<long>{30, 90, 150}));
    // Left running, the timer would have fired again at frames 210 and 270, both within the next
    // 120.
    engine.scheduler().cancel_timer(id);
    engine.frames(120);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(PhysicsSteps, FixedStepsCatchUpWithScaledTime) {
    Engine engine;
    struct Counter : Component {
        int steps = 0;
        double last_delta = 0;
        void on_step() override {
            ++steps;
            last_delta = Engine::current()->time().delta();
        }
    };
    Counter& c = engine.create("c").add<Counter>();
    // Steps are 0.02 s whatever the frame length, so 60 frames give 1 / 0.02 = 50, and on_step
    // sees 0.02 as its delta, not 1/60.
    engine.frames(60);  // one second
    EXPECT_EQ(c.steps, 50);
    EXPECT_DOUBLE_EQ(c.last_delta, 0.02);
    engine.frame(0.1);  // a long frame runs five steps
    EXPECT_EQ(c.steps, 55);
    engine.time().set_time_scale(0);
    engine.frames(30);
    EXPECT_EQ(c.steps, 55);
}
