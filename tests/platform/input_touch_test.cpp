/*
 * Checks how touch events queued between frames become the list of touches that a frame shows.
 * Each touch has one phase per frame, so events that arrive together are either merged or spread
 * over later frames, depending on whether a phase would be lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

using namespace eng;

namespace {
using P = Touch::Phase;

struct TouchScene {
    Engine engine;
    Input& in = engine.add_system<Input>();

    // Phases of this frame's touches, in list order.
    std::vector<P> phases() const {
        std::vector<P> out;
        for (auto& t : in.touches()) out.push_back(t.phase);
        return out;
    }
};
}  // namespace

// The end is held back for a frame, so a quick tap still shows Began once and Ended once before it
// leaves the list.
TEST(Touches, ATouchThatBeginsAndEndsBetweenTwoFramesIsSeenInBoth) {
    TouchScene s;
    s.in.touch_begin(3, {100, 200});
    s.in.touch_end(3, {100, 200});
    s.engine.frames(1);
    ASSERT_EQ(s.in.touches().size(), 1u);
    EXPECT_EQ(s.in.touches()[0].id, 3);
    EXPECT_EQ(s.in.touches()[0].phase, P::Began);
    s.engine.frames(1);
    ASSERT_EQ(s.in.touches().size(), 1u);
    EXPECT_EQ(s.in.touches()[0].phase, P::Ended);
    s.engine.frames(1);
    EXPECT_TRUE(s.in.touches().empty());
}

TEST(Touches, AReusedIdBetweenTwoFramesMakesTwoTouchesInTurn) {
    // A mouse clicking twice quickly reuses its id.
    TouchScene s;
    s.in.touch_begin(0, {10, 10});
    s.in.touch_end(0, {10, 10});
    s.in.touch_begin(0, {50, 50});
    s.in.touch_end(0, {50, 50});
    std::vector<std::vector<P>> seen;
    std::vector<float> xs;
    // Two taps need four frames, one for each begin and end, and the fifth shows an empty list.
    // The second tap waits until the first has ended, so x reads 10, 10, 50, 50.
    for (int f = 0; f < 5; ++f) {
        s.engine.frames(1);
        seen.push_back(s.phases());
        // -1 marks a frame without touches, where there is no first element to read.
        xs.push_back(s.in.touches().empty() ? -1 : s.in.touches()[0].position.x);
    }
    std::vector<std::vector<P>> expect = {{P::Began}, {P::Ended}, {P::Began}, {P::Ended}, {}};
    EXPECT_EQ(seen, expect);
    std::vector<float> expect_x = {10, 10, 50, 50, -1};
    EXPECT_EQ(xs, expect_x);
}

// The list keeps the order in which touches began, not the order of their ids, so touch 5 stays
// ahead of touch 2.
TEST(Touches, MovesStillnessAndStartAreTrackedInTheOrderTouchesBegan) {
    TouchScene s;
    s.in.touch_begin(5, {100, 100});
    s.engine.frames(1);
    s.in.touch_begin(2, {900, 500});
    s.in.touch_move(5, {100, 180});
    s.engine.frames(1);
    std::vector<P> expect = {P::Moved, P::Began};
    EXPECT_EQ(s.phases(), expect);
    EXPECT_EQ(s.in.touches()[0].id, 5);
    EXPECT_EQ(s.in.touches()[0].start_position, Vec2(100, 100));
    EXPECT_EQ(s.in.touches()[0].position, Vec2(100, 180));
    s.engine.frames(1);
    expect = {P::Stationary, P::Stationary};
    EXPECT_EQ(s.phases(), expect);
    // A move and an end in one batch give a single Ended frame at the end's own position, 300
    // rather than 260. The start position is unchanged.
    s.in.touch_move(5, {100, 260});
    s.in.touch_end(5, {100, 300});
    s.engine.frames(1);
    expect = {P::Ended, P::Stationary};
    EXPECT_EQ(s.phases(), expect);
    EXPECT_EQ(s.in.touch(5)->position, Vec2(100, 300));
    EXPECT_EQ(s.in.touch(5)->start_position, Vec2(100, 100));
    // The ended touch is dropped one frame later, and looking it up by id then gives null.
    s.engine.frames(1);
    ASSERT_EQ(s.in.touches().size(), 1u);
    EXPECT_EQ(s.in.touches()[0].id, 2);
    EXPECT_EQ(s.in.touch(5), nullptr);
}

// Began wins over Moved, yet the position is already the moved one. Comparing it with
// start_position is how a reader sees the 50 units travelled in that first frame.
TEST(Touches, AMoveInTheSameBatchAsTheBeginKeepsItBegan) {
    TouchScene s;
    s.in.touch_begin(1, {0, 0});
    s.in.touch_move(1, {0, 50});
    s.engine.frames(1);
    ASSERT_EQ(s.in.touches().size(), 1u);
    EXPECT_EQ(s.in.touches()[0].phase, P::Began);
    EXPECT_EQ(s.in.touches()[0].position, Vec2(0, 50));
    EXPECT_EQ(s.in.touches()[0].start_position, Vec2(0, 0));
}
