/*
 * Checks how a rigid body moves over simulated time, and what the kinematic switch, stop() and an
 * inactive owner do to that motion. Each test builds its own engine, so no state passes between
 * them. Where movement is measured, a PhysicsWorld is added, the body is set up, frames are run
 * and the object's position is compared with the expected one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

using namespace eng;

namespace {
constexpr float kG = 9.81f;
constexpr float kDt = static_cast<float>(GameTime::kFixedStep);

TEST(RigidBody, SwitchingToKinematicDiscardsTheVelocity) {
    Engine engine;
    RigidBody& rb = engine.create("body").add<RigidBody>();
    rb.set_velocity({3, -2, 1});
    rb.set_kinematic(true);
    EXPECT_EQ(rb.velocity(), Vec3::zero());
    rb.set_kinematic(false);
    EXPECT_FALSE(rb.kinematic());
    // Leaving kinematic mode must not bring back the velocity held before it.
    EXPECT_EQ(rb.velocity(), Vec3::zero());
    // Switching off keeps what is set afterwards: a body can be launched again.
    rb.set_velocity({0, 5, 0});
    rb.set_kinematic(false);
    EXPECT_EQ(rb.velocity(), Vec3(0, 5, 0));
}

// stop() is the on-then-off toggle, whatever state the body was in.
TEST(RigidBody, StopLeavesTheBodyDynamicAndAtRest) {
    for (bool was_kinematic : {false, true}) {
        SCOPED_TRACE(was_kinematic ? "was kinematic" : "was dynamic");
        Engine engine;
        engine.add_system<PhysicsWorld>();
        Object& o = engine.create("body");
        o.set_position({1, 2, 3});
        RigidBody& rb = o.add<RigidBody>();
        // With gravity off, only leftover velocity could move the body: 4 units/s kept for 30
        // frames (half a second) would shift x by 2.
        rb.set_use_gravity(false);
        rb.set_kinematic(was_kinematic);
        rb.set_velocity({4, 0, -4});
        rb.stop();
        EXPECT_FALSE(rb.kinematic());
        EXPECT_EQ(rb.velocity(), Vec3::zero());
        engine.frames(30);
        EXPECT_EQ(o.position(), Vec3(1, 2, 3));
    }
}

struct MotionCase {
    std::string name;
    bool use_gravity;
    bool kinematic;
    Vec3 start_velocity;
    Vec3 expected_displacement;  // over one second
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MotionCase.
void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.name;
}

class RigidBodyMotion : public testing::TestWithParam<MotionCase> {};

// One second of 1/60 s frames is 50 fixed steps. Velocity is updated before position
// each step, so the fall runs ahead of ½·g·t² by at most one step's worth (g·dt·t).
TEST_P(RigidBodyMotion, MovesAsExpectedOverOneSecond) {
    const MotionCase& c = GetParam();
    Engine engine;
    engine.add_system<PhysicsWorld>();
    Object& o = engine.create("body");
    o.set_position({0, 100, 0});
    RigidBody& rb = o.add<RigidBody>();
    rb.set_use_gravity(c.use_gravity);
    rb.set_kinematic(c.kinematic);
    // Set after the kinematic flag, because switching to kinematic clears the velocity and the
    // case that sets one on a kinematic body would then test nothing.
    rb.set_velocity(c.start_velocity);
    engine.frames(60);
    const float t = static_cast<float>(engine.time().now());
    ASSERT_NEAR(t, 1.0f, 1e-4f);
    // With 0.02 s steps this is about 0.197. The real lead is about half that: 50 steps fall 9.81
    // · 0.0004 · 1275 ≈ 5.003, against 4.905 by the formula.
    const float tol = kG * kDt * t + 1e-3f;
    Vec3 moved = o.position() - Vec3(0, 100, 0);
    EXPECT_NEAR(moved.x, c.expected_displacement.x, tol);
    EXPECT_NEAR(moved.y, c.expected_displacement.y, tol);
    EXPECT_NEAR(moved.z, c.expected_displacement.z, tol);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigidBodyMotion,
    testing::Values(
        MotionCase{"FallsByHalfGTSquared", true, false, {}, {0, -0.5f * kG, 0}},
        MotionCase{"ThrownSidewaysFallsAndDrifts", true, false, {2, 0, -1}, {2, -0.5f * kG, -1}},
        MotionCase{"ThrownUpRisesThenFalls", true, false, {0, 10, 0}, {0, 10 - 0.5f * kG, 0}},
        MotionCase{"WithoutGravityKeepsItsVelocity", false, false, {0, 3, 0}, {0, 3, 0}},
        MotionCase{"KinematicStaysPut", true, true, {}, {}},
        MotionCase{"KinematicIgnoresAVelocitySetOnIt", true, true, {5, 5, 5}, {}}),
    [](const testing::TestParamInfo<MotionCase>& i) { return i.param.name; });

TEST(RigidBody, ABodyOnAnInactiveObjectDoesNotMove) {
    Engine engine;
    engine.add_system<PhysicsWorld>();
    Object& o = engine.create("body");
    o.add<RigidBody>();
    o.set_active(false);
    engine.frames(60);
    EXPECT_EQ(o.position(), Vec3::zero());
    // The same body must fall once active, which proves that inactivity alone held it still.
    o.set_active(true);
    engine.frames(6);  // five steps of gravity
    EXPECT_LT(o.position().y, 0.0f);
}

}  // namespace
