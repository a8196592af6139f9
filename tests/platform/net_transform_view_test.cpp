// The transform view's copies: drawn between poses, briefly carried on, then held.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/net/network_transform_view.h"

namespace {

using eng::PoseSample;
using eng::Quat;
using eng::Vec3;

TEST(NetTransformView, ACopyIsDrawnBetweenTheTwoPosesAroundTheMoment) {
    eng::NetworkTransformView t;
    Vec3 p;
    Quat q;
    EXPECT_FALSE(t.sample_at(1.0, &p, &q)) << "nothing to show before the first pose";
    t.receive({1.0, {0, 0, 0}, Quat::euler(0, 0, 0)});
    t.receive({1.1, {10, 0, 0}, Quat::euler(0, 90, 0)});
    struct Case {
        double t;
        float x;
        float yaw;
    };
    const Case cases[] = {
        {0.9, 0, 0},  // before the first: the first
        {1.0, 0, 0},
        {1.05, 5, 45},  // halfway, in place and in heading
        {1.1, 10, 90},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(t.sample_at(c.t, &p, &q));
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.t;
        EXPECT_NEAR(q.euler_angles().y, c.yaw, 0.05) << c.t;
    }
}

TEST(NetTransformView, PastTheNewestPoseItCarriesOnBrieflyThenHolds) {
    eng::NetworkTransformView t;
    t.max_extrapolation = 0.2f;
    t.receive({1.0, {0, 0, 0}, Quat::identity()});
    t.receive({1.1, {1, 0, 0}, Quat::identity()});  // 10 units a second
    Vec3 p;
    Quat q;
    ASSERT_TRUE(t.sample_at(1.15, &p, &q));
    EXPECT_NEAR(p.x, 1.5, 1e-4);
    ASSERT_TRUE(t.sample_at(5.0, &p, &q));
    EXPECT_NEAR(p.x, 3.0, 1e-4) << "no further than the extrapolation limit";
}

TEST(NetTransformView, LateAndRepeatedPosesAreDropped) {
    eng::NetworkTransformView t;
    t.receive({2.0, {2, 0, 0}, Quat::identity()});
    t.receive({1.0, {1, 0, 0}, Quat::identity()});
    t.receive({2.0, {9, 0, 0}, Quat::identity()});
    EXPECT_EQ(t.buffered(), 1u);
    Vec3 p;
    Quat q;
    ASSERT_TRUE(t.sample_at(2.0, &p, &q));
    EXPECT_EQ(p.x, 2);
}

TEST(NetTransformView, TurnsTakeTheShortWayRound) {
    eng::NetworkTransformView t;
    t.receive({0.0, {}, Quat::euler(0, 350, 0)});
    t.receive({1.0, {}, Quat::euler(0, 10, 0)});
    Vec3 p;
    Quat q;
    ASSERT_TRUE(t.sample_at(0.5, &p, &q));
    const float yaw = q.euler_angles().y;
    EXPECT_TRUE(yaw < 0.1f || yaw > 359.9f) << yaw;
}

}  // namespace

namespace {

// A copy of an object flying straight along x at `speed`, its poses sent every `interval`
// seconds from t = 0; `lost` poses never arrive.
void flight(eng::NetworkTransformView& t, double interval, float speed, int count,
            std::initializer_list<int> lost = {}) {
    for (int i = 0; i < count; ++i) {
        if (std::find(lost.begin(), lost.end(), i) != lost.end()) continue;
        const double at = i * interval;
        t.receive({at, {speed * static_cast<float>(at), 0, 0}, Quat::identity()});
    }
}

// How far the copy is drawn to move in each 1/60 s frame between `from` and `to`.
std::vector<float> frame_steps(const eng::NetworkTransformView& t, double from, double to) {
    std::vector<float> steps;
    Vec3 last, p;
    Quat q;
    bool first = true;
    for (double at = from; at <= to; at += 1.0 / 60) {
        EXPECT_TRUE(t.sample_at(at, &p, &q));
        if (!first) steps.push_back(p.x - last.x);
        last = p;
        first = false;
    }
    return steps;
}

}  // namespace

// The copy of a kite moving at a steady speed moves by the same amount every frame, at any
// pose rate and with a pose lost now and then: never a frame still, never a leap.
TEST(NetTransformView, ASteadyFlightIsDrawnAtASteadyPaceWhateverArrives) {
    struct Case {
        const char* what;
        double interval;
        std::initializer_list<int> lost;
    };
    const Case cases[] = {
        {"15 poses a second", 1.0 / 15, {}},
        {"20 poses a second", 1.0 / 20, {}},
        {"one pose lost", 1.0 / 15, {7}},
        {"two poses lost in a row", 1.0 / 20, {8, 9}},
    };
    const float speed = 12;  // units a second
    const float per_frame = speed / 60;
    for (const Case& c : cases) {
        eng::NetworkTransformView t;
        flight(t, c.interval, speed, 18, c.lost);  // within the 20 poses a copy keeps
        for (float step : frame_steps(t, 0.1, 0.8)) {
            EXPECT_NEAR(step, per_frame, per_frame * 0.05f) << c.what;
        }
    }
}

// A copy past its newest pose carries on at the same pace for a moment, so a pose that comes
// a little late shows no stop; when the next pose lands on that path nothing jumps.
TEST(NetTransformView, ALatePoseIsBridgedWithoutAStopOrAJump) {
    eng::NetworkTransformView t;
    flight(t, 0.05, 12, 10);  // the last pose at 0.45 s
    Vec3 before, after;
    Quat q;
    ASSERT_TRUE(t.sample_at(0.5, &before, &q));
    EXPECT_NEAR(before.x, 6.0f, 1e-3) << "carried on along its last velocity";
    t.receive({0.5, {6.0f, 0, 0}, Quat::identity()});
    ASSERT_TRUE(t.sample_at(0.5, &after, &q));
    EXPECT_NEAR(after.x, before.x, 1e-3);
}

// A reset or respawn moves a kite far in one pose: the copy is at one place or the other,
// never drawn flying across the sky between them.
TEST(NetTransformView, AJumpIsShownAsAJumpNotAsAFlight) {
    eng::NetworkTransformView t;
    t.teleport_distance = 12;
    t.receive({0.0, {0, 0, 0}, Quat::identity()});
    t.receive({0.1, {1, 0, 0}, Quat::identity()});
    t.receive({0.2, {60, 0, 0}, Quat::identity()});  // back at the launch point
    t.receive({0.3, {61, 0, 0}, Quat::identity()});
    Vec3 p;
    Quat q;
    for (double at = 0.1; at < 0.2; at += 0.01) {
        ASSERT_TRUE(t.sample_at(at, &p, &q));
        EXPECT_NEAR(p.x, 1, 1e-4) << "held before the jump at " << at;
    }
    ASSERT_TRUE(t.sample_at(0.2, &p, &q));
    EXPECT_NEAR(p.x, 60, 1e-4);
    ASSERT_TRUE(t.sample_at(0.25, &p, &q));
    EXPECT_NEAR(p.x, 60.5f, 1e-3) << "and flies on from there";
}

// Without the jump rule the same poses are drawn as a flight: the rule is what holds.
TEST(NetTransformView, WithoutAJumpDistanceFarPosesAreBlended) {
    eng::NetworkTransformView t;
    t.receive({0.1, {1, 0, 0}, Quat::identity()});
    t.receive({0.2, {60, 0, 0}, Quat::identity()});
    Vec3 p;
    Quat q;
    ASSERT_TRUE(t.sample_at(0.15, &p, &q));
    EXPECT_NEAR(p.x, 30.5f, 1e-3);
}

// On a slow link every pose arrives older than the drawing delay: the delay grows until the
// copy is drawn between poses it has, and comes back down slowly when the link recovers.
TEST(NetTransformView, TheDrawingDelayFollowsHowLatePosesArrive) {
    eng::NetworkTransformView t;
    t.interpolation_delay = 0.12f;
    t.arrival_margin = 0.1f;
    double now = 10;
    double delay = 0;
    // Poses every 0.05 s, each arriving 0.2 s after it was sent.
    for (int i = 0; i < 60; ++i) {
        const double sent = now - 0.2;
        t.receive({sent, {static_cast<float>(sent), 0, 0}, Quat::identity()});
        for (int f = 0; f < 3; ++f) {
            delay = t.draw_delay(now);
            now += 1.0 / 60;
        }
    }
    EXPECT_GT(delay, 0.28);
    EXPECT_LE(delay, t.max_delay);
    // Drawn inside the buffer: the moment drawn is not past the newest pose.
    EXPECT_LE(now - delay, now - 0.2 + 1e-9 + 0.1);
    // The link recovers: poses arrive at once; the delay shrinks, by little steps.
    double previous = delay;
    for (int i = 0; i < 200; ++i) {
        t.receive({now, {static_cast<float>(now), 0, 0}, Quat::identity()});
        const double d = t.draw_delay(now);
        EXPECT_LE(previous - d, 0.01) << "never a sudden change of pace";
        previous = d;
        now += 0.05;
    }
    EXPECT_LT(previous, 0.15);
}

// After a copy is put back by a message, the poses from before it (still in flight on the
// unreliable channel) are not drawn.
TEST(NetTransformView, ARestartForgetsThePosesBeforeIt) {
    eng::NetworkTransformView t;
    t.receive({1.0, {5, 0, 0}, Quat::identity()});
    t.restart_at_current();
    Vec3 p;
    Quat q;
    EXPECT_FALSE(t.sample_at(1.0, &p, &q)) << "the object stays where the message put it";
    t.receive({0.9, {4, 0, 0}, Quat::identity()});
    t.receive({1.0, {5, 0, 0}, Quat::identity()});
    EXPECT_EQ(t.buffered(), 0u);
    t.receive({1.1, {0, 0, 0}, Quat::identity()});
    EXPECT_EQ(t.buffered(), 1u);
}
