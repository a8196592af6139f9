#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"

using namespace eng;
using Obb = BoxCollider::Obb;

namespace {

Obb box(Vec3 center, Vec3 euler, Vec3 size) {
    Quat q = Quat::euler(euler);
    Obb b;
    b.center = center;
    b.axis[0] = q * Vec3::right();
    b.axis[1] = q * Vec3::up();
    b.axis[2] = q * Vec3::forward();
    b.half = size * 0.5f;
    return b;
}

// Half length of a box's shadow on a unit axis.
float radius_on(const Obb& o, Vec3 axis) {
    return o.half.x * std::fabs(dot(o.axis[0], axis)) + o.half.y * std::fabs(dot(o.axis[1], axis)) +
           o.half.z * std::fabs(dot(o.axis[2], axis));
}

bool apart_on(const Obb& a, const Obb& b, Vec3 axis) {
    return std::fabs(dot(a.center - b.center, axis)) >= radius_on(a, axis) + radius_on(b, axis);
}

// What a test of world-axis bounds would say.
bool bounds_overlap(const Obb& a, const Obb& b) {
    for (Vec3 w : {Vec3::right(), Vec3::up(), Vec3::forward()})
        if (apart_on(a, b, w)) return false;
    return true;
}

// What a test of the six face axes alone would say.
bool faces_only_overlap(const Obb& a, const Obb& b) {
    for (const Obb* o : {&a, &b})
        for (Vec3 axis : o->axis)
            if (apart_on(a, b, axis)) return false;
    return true;
}

const Vec3 kRod{4, 0.1f, 0.1f};  // a thin box, long on its own x
const Vec3 kCube{1, 1, 1};

struct OverlapCase {
    std::string name;
    Obb a, b;
    bool overlap;
    bool bounds_overlap;  // what a test of world-axis bounds would say
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(BoxOverlap, MatchesTheOrientedShapes) {
    const OverlapCase& c = GetParam();
    // The case is built as described: its world bounds agree or disagree on purpose.
    ASSERT_EQ(bounds_overlap(c.a, c.b), c.bounds_overlap);
    EXPECT_EQ(PhysicsWorld::overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(PhysicsWorld::overlap(c.b, c.a), c.overlap) << "the test is symmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlap,
    testing::Values(
        OverlapCase{"ApartOnX", box({}, {}, kCube), box({2, 0, 0}, {}, kCube), false, false},
        OverlapCase{"Penetrating", box({}, {}, kCube), box({0.8f, 0.3f, 0}, {}, kCube), true, true},
        OverlapCase{"FacesTouchingDoNotOverlap", box({}, {}, kCube), box({1, 0, 0}, {}, kCube),
                    false, false},
        OverlapCase{"RodsThatMeetOnlyBecauseOneIsTurned", box({}, {}, kRod),
                    box({0, 1.5f, 0}, {0, 0, 90}, kRod), true, true},
        OverlapCase{"TheSameRodsUnturned", box({}, {}, kRod), box({0, 1.5f, 0}, {}, kRod), false,
                    false},
        // Side by side along their common diagonal: their bounds are big squares.
        OverlapCase{"ParallelDiagonalRodsApart", box({}, {0, 0, 45}, kRod),
                    box({0.354f, -0.354f, 0}, {0, 0, 45}, kRod), false, true},
        OverlapCase{"ParallelDiagonalRodsTouching", box({}, {0, 0, 45}, kRod),
                    box({0.05f, -0.05f, 0}, {0, 0, 45}, kRod), true, true},
        // A corner of a cube turned 45° about y pokes 0.707 from its centre.
        OverlapCase{"TurnedCubeCornerReachesIn", box({}, {}, kCube),
                    box({1.1f, 0, 0}, {0, 45, 0}, kCube), true, true},
        OverlapCase{"TurnedCubeCornerStopsShort", box({}, {}, kCube),
                    box({1.25f, 0, 0}, {0, 45, 0}, kCube), false, false},
        // The second rod's centre lies on the first rod's own axis, inside it.
        OverlapCase{"RotatedAboutAllThreeAxes", box({}, {30, 60, 20}, kRod),
                    box(Quat::euler(30, 60, 20) * Vec3(1.2f, 0, 0), {80, 10, 45}, kRod), true,
                    true},
        OverlapCase{"ZeroWidthInsideAnotherBox", box({}, {}, {0, 1, 1}), box({}, {}, {3, 3, 3}),
                    false, true},
        OverlapCase{"ZeroHeightInsideAnotherBox", box({}, {}, {1, 0, 1}),
                    box({0.1f, 0, 0}, {0, 30, 0}, {3, 3, 3}), false, true},
        OverlapCase{"ZeroDepthTurnedRod", box({}, {0, 0, 45}, {4, 0.1f, 0}),
                    box({}, {0, 0, -45}, kRod), false, true}),
    [](const testing::TestParamInfo<OverlapCase>& i) { return i.param.name; });

// Two rods crossing at right angles, each turned so that its cross-section is a
// diamond, one a little above the other. Only the axis across both edges (world y)
// separates them; a test of the six face axes alone would call them overlapping.
TEST(BoxOverlap, SkewRodsAreSeparatedByTheEdgeAxis) {
    Obb a = box({}, {45, 0, 0}, {4, 0.1f, 0.1f});
    // Each diamond reaches 0.0707 up or down: apart at 0.2, crossing at 0.1.
    Obb above = box({0, 0.2f, 0}, {0, 0, 45}, {0.1f, 0.1f, 4});
    EXPECT_TRUE(faces_only_overlap(a, above));
    EXPECT_FALSE(PhysicsWorld::overlap(a, above));
    Obb crossing = box({0, 0.1f, 0}, {0, 0, 45}, {0.1f, 0.1f, 4});
    EXPECT_TRUE(PhysicsWorld::overlap(a, crossing));
}

struct PushCase {
    std::string name;
    Obb mover, fixed;
    Vec3 mtv;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxPushOut : public testing::TestWithParam<PushCase> {};

TEST_P(BoxPushOut, MtvIsTheShortestWayOut) {
    const PushCase& c = GetParam();
    Vec3 mtv;
    ASSERT_TRUE(PhysicsWorld::overlap(c.mover, c.fixed, &mtv));
    EXPECT_NEAR(mtv.x, c.mtv.x, 1e-4f);
    EXPECT_NEAR(mtv.y, c.mtv.y, 1e-4f);
    EXPECT_NEAR(mtv.z, c.mtv.z, 1e-4f);
    // Moved by it, the box rests against the other: no depth left, but within the skin.
    Obb moved = c.mover;
    moved.center += mtv;
    float depth = 1;
    EXPECT_TRUE(PhysicsWorld::within(moved, c.fixed, PhysicsWorld::kContactSkin, nullptr, &depth));
    EXPECT_NEAR(depth, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxPushOut,
    testing::Values(PushCase{"SunkIntoTheGround",
                             box({0.3f, 0.9f, -2}, {}, kCube),
                             box({}, {}, {20, 1, 20}),
                             {0, 0.1f, 0}},
                    PushCase{"AgainstAWallFromTheLeft",
                             box({-1.3f, 0, 0}, {}, kCube),
                             box({}, {}, {2, 4, 4}),
                             {-0.2f, 0, 0}},
                    // On a slope the way out is the slope's own up, not the world's.
                    PushCase{"OnATiltedPlank",
                             box(Quat::euler(0, 0, 30) * Vec3(0, 0.55f, 0), {0, 0, 30}, kCube),
                             box({}, {0, 0, 30}, {20, 0.2f, 20}),
                             Quat::euler(0, 0, 30) * Vec3(0, 0.05f, 0)}),
    [](const testing::TestParamInfo<PushCase>& i) { return i.param.name; });

TEST(BoxCollider, WorldBoxFollowsTheOwnersPoseAndLossyScale) {
    Engine engine;
    Object& parent = engine.create("parent");
    parent.set_local_scale({1, 3, 1});
    Object& o = engine.create("box", &parent);
    o.set_position({1, 2, 3});
    o.set_euler({0, 90, 0});        // own +x now points to world -z, own +z to world +x
    o.set_local_scale({-2, 1, 1});  // mirrored: the extent stays positive
    BoxCollider& c = o.add<BoxCollider>();
    c.set_center({0.5f, 0, 0});
    c.set_size({1, 1, 2});
    Obb w = c.world_box();
    EXPECT_NEAR(w.center.x, 1, 1e-5f);
    EXPECT_NEAR(w.center.y, 2, 1e-5f);
    EXPECT_NEAR(w.center.z, 3 + 1, 1e-5f);  // 0.5 × -2 along own x, which is world -z
    EXPECT_NEAR(w.half.x, 1, 1e-5f);
    EXPECT_NEAR(w.half.y, 1.5f, 1e-5f);
    EXPECT_NEAR(w.half.z, 1, 1e-5f);
    EXPECT_NEAR(w.axis[0].z, -1, 1e-5f);
    EXPECT_NEAR(w.axis[1].y, 1, 1e-5f);
    EXPECT_NEAR(w.axis[2].x, 1, 1e-5f);
}

TEST(BoxCollider, OverlapOfCollidersUsesTheirCurrentPoses) {
    Engine engine;
    Object& a = engine.create("a");
    Object& b = engine.create("b");
    BoxCollider& ca = a.add<BoxCollider>();
    BoxCollider& cb = b.add<BoxCollider>();
    ca.set_size(kRod);
    cb.set_size(kRod);
    b.set_position({0, 1.5f, 0});
    EXPECT_FALSE(PhysicsWorld::overlap(ca, cb));
    b.set_euler({0, 0, 90});
    EXPECT_TRUE(PhysicsWorld::overlap(ca, cb));
    cb.set_size({4, 0.1f, 0});
    EXPECT_FALSE(PhysicsWorld::overlap(ca, cb));
}

}  // namespace
