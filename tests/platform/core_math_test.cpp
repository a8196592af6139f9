/*
 * Fixes the rotation conventions the engine's transforms rest on: the order in which Euler angles
 * apply, the direction of positive turns, and the range in which angles are read back. Later tests
 * use the same conventions through objects that move, turn, look at a point and change parent.
 * Rotations are mostly compared by what they do to a vector, since different angle triples can
 * describe the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

using namespace eng;

namespace {
void expect_vec(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// q = Ry * Rx * Rz: z is applied first, then x, then y, all about fixed axes.
TEST(EulerOrder, ZThenXThenYAboutFixedAxes) {
    // The arguments are the x, y and z angles. In a quaternion product the rightmost factor acts
    // on the vector first, so z stands last below.
    Quat q = Quat::euler(30, 40, 50);
    Quat manual = Quat::axis_angle(Vec3::up(), 40) * Quat::axis_angle(Vec3::right(), 30) *
                  Quat::axis_angle(Vec3::forward(), 50);
    Vec3 v{0.3f, -0.7f, 1.1f};
    expect_vec(q * v, manual * v);
    // Applying the fixed-axis rotations to a vector one after another gives the same.
    Vec3 step = Quat::axis_angle(Vec3::forward(), 50) * v;
    step = Quat::axis_angle(Vec3::right(), 30) * step;
    step = Quat::axis_angle(Vec3::up(), 40) * step;
    expect_vec(q * v, step);
}

// With x right, y up and z forward, a positive yaw turns forward to the right and a positive pitch
// turns it down.
TEST(EulerOrder, PositiveZTurnsUpTowardMinusX) {
    expect_vec(Quat::euler(0, 0, 90) * Vec3::up(), {-1, 0, 0});
    expect_vec(Quat::euler(0, 90, 0) * Vec3::forward(), {1, 0, 0});
    expect_vec(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
}

TEST(EulerReadBack, EachAngleInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Negative angles come back with 360 added, so -10 reads as 350, and a yaw of 370 reads as 10.
    const Case cases[] = {
        {{0, 0, -90}, {0, 0, 270}},         {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, 180}, {0, 0, 180}},         {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 e = Quat::euler(c.in).euler_angles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Compare as rotations and as angles modulo tiny wrap noise.
        expect_vec(Quat::euler(e) * Vec3{1, 2, 3}, Quat::euler(c.in) * Vec3{1, 2, 3}, 1e-3f);
        // The difference is taken round the circle, so 359.999 against an expected 0 counts as a
        // thousandth of a degree and not a full turn.
        EXPECT_NEAR(delta_degrees(e.x, c.out.x), 0, 1e-2);
        EXPECT_NEAR(delta_degrees(e.y, c.out.y), 0, 1e-2);
        EXPECT_NEAR(delta_degrees(e.z, c.out.z), 0, 1e-2);
    }
}

// The pitch of 100 may be read back as another triple, such as 80, 180, 180, which is the same
// rotation. So the test compares the turned forward vector and not the angles.
TEST(EulerReadBack, PitchBeyond90ComesBackAsAnEquivalentTriple) {
    Vec3 e = Quat::euler(100, 0, 0).euler_angles();
    expect_vec(Quat::euler(e) * Vec3::forward(), Quat::euler(100, 0, 0) * Vec3::forward(), 1e-3f);
}

TEST(OwnAxes, MoveForwardAndUpFollowTheObject) {
    Engine engine;
    Object& o = engine.create("kite");
    o.set_euler({0, 90, 0});
    o.translate_local({0, 0, 2});  // own forward is world +x
    expect_vec(o.position(), {2, 0, 0});
    // Replaces the yaw and leaves the position alone: the object is still at x = 2, and one unit
    // along its own up brings it to x = 1.
    o.set_euler({0, 0, 90});
    o.translate_local({0, 1, 0});  // own up is world -x
    expect_vec(o.position(), {1, 0, 0});
}

TEST(OwnAxes, TurnAboutOwnZMultipliesOnTheRight) {
    Engine engine;
    Object& o = engine.create("kite");
    o.set_euler({0, 90, 0});
    o.rotate_local({0, 0, 30});
    Quat expect = Quat::euler(0, 90, 0) * Quat::euler(0, 0, 30);
    expect_vec(o.rotation() * Vec3{1, 2, 3}, expect * Vec3{1, 2, 3});
    // With no pitch, a turn multiplied on the right simply adds to z, so the angles read back as
    // 90 and 30.
    Vec3 e = o.euler();
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(LookAt, TurnsForwardToTargetWithWorldUp) {
    Engine engine;
    Object& o = engine.create("cam");
    o.set_position({1, 1, 1});
    o.look_at({1, 1, 5});
    expect_vec(o.forward(), {0, 0, 1});
    expect_vec(o.up(), {0, 1, 0});
    o.look_at({4, 1, 1});
    expect_vec(o.forward(), {1, 0, 0});
    expect_vec(o.up(), {0, 1, 0});
    // The offset from (1, 1, 1) is (0, 4, 3), of length 5, so forward becomes (0, 0.8, 0.6).
    o.look_at({1, 5, 4});
    expect_vec(o.forward(), Vec3{0, 4, 3}.normalized());
    EXPECT_NEAR(o.right().y, 0, 1e-5);  // no roll: right stays horizontal
    EXPECT_GT(o.up().y, 0);
}

TEST(Transforms, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    Engine engine;
    Object& p = engine.create("p");
    Object& c = engine.create("c", &p);
    p.set_position({0, 0, 10});
    p.set_euler({0, 90, 0});
    c.set_local_position({0, 0, 1});
    // The parent's yaw turns the child's local +z into world +x, and the parent's position adds 10
    // on z.
    expect_vec(c.position(), {1, 0, 10});
    Vec3 before = c.position();
    // Dropping the parent must rewrite the local position, or the child would jump to (0, 0, 1).
    c.set_parent(nullptr);
    expect_vec(c.position(), before);
    EXPECT_EQ(c.parent(), nullptr);
}
