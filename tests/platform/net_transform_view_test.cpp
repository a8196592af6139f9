// The transform view's copies: drawn between poses, briefly carried on, then held.
#include <gtest/gtest.h>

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
