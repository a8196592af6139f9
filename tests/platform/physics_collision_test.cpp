#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

using namespace eng;

namespace {

// What one object heard, copied out while the hook ran.
struct Heard {
    std::vector<std::string> collision_tags;  // tag of the other object, per collision enter
    std::vector<Vec3> normals;
    std::vector<RigidBody*> other_bodies;
    std::vector<Collider*> other_colliders;
    int trigger_enters = 0;
    int trigger_exits = 0;
};

struct Listener : Component {
    Heard* heard;
    explicit Listener(Heard* h) : heard(h) {}
    void on_collision_enter(const Collision& c) override {
        heard->collision_tags.push_back(c.other->tag());
        heard->normals.push_back(c.normal);
        heard->other_bodies.push_back(c.other_body);
        heard->other_colliders.push_back(c.collider);
    }
    void on_trigger_enter(Collider&) override { ++heard->trigger_enters; }
    void on_trigger_exit(Collider&) override { ++heard->trigger_exits; }
};

enum class GroundKind { Static, Kinematic, Trigger };

// A ground slab whose top is at y = 0.5 and a unit box falling onto it from y = 3.
struct Drop {
    Heard ground_heard, body_heard;  // outlive the engine, whose teardown runs hooks
    Engine engine;
    Object* ground;
    Object* body;
    BoxCollider* ground_box;
    BoxCollider* body_box;
    RigidBody* rb;

    explicit Drop(GroundKind kind) {
        engine.add_system<PhysicsWorld>();
        ground = &engine.create("Ground");
        ground->set_tag("Ground");
        ground_box = &ground->add<BoxCollider>();
        ground_box->set_size({20, 1, 20});
        ground_box->set_trigger(kind == GroundKind::Trigger);
        if (kind == GroundKind::Kinematic) ground->add<RigidBody>().set_kinematic(true);
        ground->add<Listener>(&ground_heard);

        body = &engine.create("Kite");
        body->set_tag("Player");
        body->set_position({0, 3, 0});
        rb = &body->add<RigidBody>();
        body_box = &body->add<BoxCollider>();
        body->add<Listener>(&body_heard);
    }
};

struct LandingCase {
    std::string name;
    GroundKind ground;
    bool stops;
    int collisions;  // collision enters each side hears
    int triggers;    // trigger enters (and exits) each side hears
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class FallingBody : public testing::TestWithParam<LandingCase> {};

TEST_P(FallingBody, LandsOnSolidGroundAndFallsThroughATrigger) {
    const LandingCase& c = GetParam();
    Drop d(c.ground);
    d.engine.frames(120);  // two seconds: it reaches the ground after about 0.64 s

    if (c.stops) {
        EXPECT_NEAR(d.body->position().y, 1.0f, 1e-3f);  // resting on the top at 0.5
        EXPECT_NEAR(d.rb->velocity().y, 0.0f, 1e-3f);
        EXPECT_EQ(d.ground->position(), Vec3::zero()) << "the ground is never pushed";
    } else {
        EXPECT_LT(d.body->position().y, -10.0f);
    }

    ASSERT_EQ(d.body_heard.collision_tags.size(), size_t(c.collisions));
    ASSERT_EQ(d.ground_heard.collision_tags.size(), size_t(c.collisions));
    if (c.collisions > 0) {
        EXPECT_EQ(d.body_heard.collision_tags[0], "Ground");
        EXPECT_EQ(d.ground_heard.collision_tags[0], "Player");
        EXPECT_EQ(d.body_heard.other_colliders[0], d.ground_box);
        EXPECT_EQ(d.ground_heard.other_colliders[0], d.body_box);
        EXPECT_EQ(d.ground_heard.other_bodies[0], d.rb);
        EXPECT_EQ(d.body_heard.other_bodies[0], d.ground->get<RigidBody>());
        // Each normal points from the other toward the receiver.
        EXPECT_NEAR(d.body_heard.normals[0].y, 1.0f, 1e-4f);
        EXPECT_NEAR(d.ground_heard.normals[0].y, -1.0f, 1e-4f);
    }
    EXPECT_EQ(d.body_heard.trigger_enters, c.triggers);
    EXPECT_EQ(d.body_heard.trigger_exits, c.triggers);
    EXPECT_EQ(d.ground_heard.trigger_enters, c.triggers);
    EXPECT_EQ(d.ground_heard.trigger_exits, c.triggers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FallingBody,
    testing::Values(LandingCase{"OnStaticGround", GroundKind::Static, true, 1, 0},
                    LandingCase{"OnAKinematicPlatform", GroundKind::Kinematic, true, 1, 0},
                    LandingCase{"ThroughATriggerSlab", GroundKind::Trigger, false, 0, 1}),
    [](const testing::TestParamInfo<LandingCase>& i) { return i.param.name; });

TEST(FallingBody, LiftedOffAndDroppedAgainIsANewContact) {
    Drop d(GroundKind::Static);
    d.engine.frames(120);
    ASSERT_EQ(d.body_heard.collision_tags.size(), 1u);
    d.body->set_position({0, 3, 0});
    d.engine.frames(1);
    EXPECT_EQ(d.body_heard.collision_tags.size(), 1u) << "in the air: no new contact yet";
    d.engine.frames(120);
    EXPECT_EQ(d.body_heard.collision_tags.size(), 2u);
}

// Push-out takes away only the velocity into the ground: a body sliding along it keeps going.
TEST(FallingBody, KeepsTheVelocityAlongTheSurface) {
    Drop d(GroundKind::Static);
    d.body->set_position({0, 1, 0});  // already resting on the top
    d.rb->set_velocity({2, 0, -1});
    d.engine.frames(60);
    EXPECT_NEAR(d.body->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(d.body->position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(d.body->position().z, -1.0f, 1e-3f);
    EXPECT_EQ(d.body_heard.collision_tags.size(), 1u);
}

// A stopped body on the ground stays at rest there and does not re-report the contact.
TEST(FallingBody, StoppedOnTheGroundStaysInOneContact) {
    Drop d(GroundKind::Static);
    d.engine.frames(120);
    for (int i = 0; i < 10; ++i) {
        d.rb->stop();
        d.engine.frames(3);
    }
    EXPECT_NEAR(d.body->position().y, 1.0f, 1e-3f);
    EXPECT_EQ(d.body_heard.collision_tags.size(), 1u);
}

// Two dynamic bodies report their contact; nothing pushes them apart (only static and
// kinematic colliders do).
TEST(FallingBody, TwoDynamicBodiesReportTheirContactOnce) {
    Heard left_heard, right_heard;
    Engine engine;
    engine.add_system<PhysicsWorld>();
    auto make = [&engine](const char* name, float x, float vx, Heard* h) -> Object& {
        Object& o = engine.create(name);
        o.set_tag(name);
        o.set_position({x, 0, 0});
        RigidBody& rb = o.add<RigidBody>();
        rb.set_use_gravity(false);
        rb.set_velocity({vx, 0, 0});
        o.add<BoxCollider>();
        o.add<Listener>(h);
        return o;
    };
    make("Left", -2, 1, &left_heard);
    make("Right", 2, -1, &right_heard);
    engine.frames(60);  // a gap of 3 closing at 2 per second: they meet after 1.5 s
    EXPECT_TRUE(left_heard.collision_tags.empty());
    engine.frames(60);
    ASSERT_EQ(left_heard.collision_tags.size(), 1u);
    ASSERT_EQ(right_heard.collision_tags.size(), 1u);
    EXPECT_EQ(left_heard.collision_tags[0], "Right");
    EXPECT_EQ(right_heard.collision_tags[0], "Left");
    EXPECT_NEAR(left_heard.normals[0].x, -1.0f, 1e-4f);
    EXPECT_NEAR(right_heard.normals[0].x, 1.0f, 1e-4f);
}

}  // namespace
