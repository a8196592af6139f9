#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

using namespace eng;

namespace {

// Every contact event one component heard, in order, naming the other side.
struct Heard {
    std::vector<std::string> events;  // "enter:Name", "exit:Name", "collision:Name"
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

struct Listener : Component {
    Heard* heard;
    explicit Listener(Heard* h) : heard(h) {}
    void on_trigger_enter(Collider& o) override {
        heard->events.push_back("enter:" + o.object().name());
    }
    void on_trigger_exit(Collider& o) override {
        heard->events.push_back("exit:" + o.object().name());
    }
    void on_collision_enter(const Collision& c) override {
        heard->events.push_back("collision:" + c.other->name());
    }
};

const Vec3 kRod{4, 0.1f, 0.1f};  // a thin box, long on its own x, like a stretch of line
const Vec3 kFarAway{0, 50, 0};

// A trigger rod ("Line") and a solid rod ("Kite"), neither with a body: the game moves
// both by their transforms.
struct TwoRods {
    Heard line_heard, kite_heard;  // outlive the engine, whose teardown runs hooks
    Engine engine;
    Object& line = engine.create("Line");
    Object& kite = engine.create("Kite");
    BoxCollider& line_box = line.add<BoxCollider>();
    BoxCollider& kite_box = kite.add<BoxCollider>();
    PhysicsWorld& world = engine.add_system<PhysicsWorld>();

    TwoRods() {
        line_box.set_size(kRod);
        line_box.set_trigger(true);
        kite_box.set_size(kRod);
        line.add<Listener>(&line_heard);
        kite.add<Listener>(&kite_heard);
        kite.set_position(kFarAway);
    }
};

struct RodCase {
    std::string name;
    Vec3 line_euler;
    Vec3 kite_position, kite_euler;
    bool meet;
};

void PrintTo(const RodCase& c, std::ostream* os) {
    *os << c.name;
}

class RotatedTrigger : public testing::TestWithParam<RodCase> {};

TEST_P(RotatedTrigger, EntersOnceAndExitsOnceWhenMovedApart) {
    const RodCase& c = GetParam();
    TwoRods r;
    r.line.set_euler(c.line_euler);
    r.engine.frames(3);
    ASSERT_TRUE(r.line_heard.events.empty());

    r.kite.set_position(c.kite_position);
    r.kite.set_euler(c.kite_euler);
    r.engine.frames(10);
    const int once = c.meet ? 1 : 0;
    EXPECT_EQ(r.line_heard.count("enter:Kite"), once);
    EXPECT_EQ(r.kite_heard.count("enter:Line"), once);
    EXPECT_EQ(r.line_heard.count("exit:Kite"), 0);
    EXPECT_EQ(r.world.in_contact(r.line_box, r.kite_box), c.meet);

    r.kite.set_position(kFarAway);
    r.engine.frames(10);
    EXPECT_EQ(r.line_heard.count("enter:Kite"), once);
    EXPECT_EQ(r.line_heard.count("exit:Kite"), once);
    EXPECT_EQ(r.kite_heard.count("exit:Line"), once);
    EXPECT_FALSE(r.world.in_contact(r.kite_box, r.line_box));
    // A trigger pair never reports a collision.
    EXPECT_EQ(r.kite_heard.count("collision:Line"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotatedTrigger,
    testing::Values(
        // Unturned, the kite rod would pass 1.5 above the line; turned upright it crosses it.
        RodCase{"MeetOnlyBecauseTheKiteIsTurned", {}, {0, 1.5f, 0}, {0, 0, 90}, true},
        RodCase{"TheSameRodsUnturnedNeverMeet", {}, {0, 1.5f, 0}, {}, false},
        // Both along the diagonal, side by side 0.5 apart: their world bounds overlap.
        RodCase{"ParallelDiagonalsWithOverlappingBounds",
                {0, 0, 45},
                {0.354f, -0.354f, 0},
                {0, 0, 45},
                false},
        RodCase{"ParallelDiagonalsCloseEnough", {0, 0, 45}, {0.05f, -0.05f, 0}, {0, 0, 45}, true},
        // Crossing rods one above the other, split only by the axis across both edges.
        RodCase{"SkewRodsApart", {45, 0, 0}, {0, 0.2f, 0}, {45, 90, 0}, false},
        RodCase{"SkewRodsCrossing", {45, 0, 0}, {0, 0.1f, 0}, {45, 90, 0}, true}),
    [](const testing::TestParamInfo<RodCase>& i) { return i.param.name; });

struct ZeroCase {
    std::string name;
    Vec3 size;
    Vec3 scale;
};

void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

class ZeroSizeTrigger : public testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroSizeTrigger, NeverTriggers) {
    const ZeroCase& c = GetParam();
    TwoRods r;
    r.line_box.set_size(c.size);
    r.line.set_local_scale(c.scale);
    r.kite_box.set_size({3, 3, 3});
    r.kite.set_position({0.2f, 0, 0});  // the line sits right inside the kite's box
    r.engine.frames(20);
    EXPECT_TRUE(r.line_heard.events.empty());
    EXPECT_TRUE(r.kite_heard.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroSizeTrigger,
                         testing::Values(ZeroCase{"ZeroLength", {0, 0.1f, 0.1f}, {1, 1, 1}},
                                         ZeroCase{"ZeroHeight", {4, 0, 0.1f}, {1, 1, 1}},
                                         ZeroCase{"ZeroDepth", {4, 0.1f, 0}, {1, 1, 1}},
                                         ZeroCase{"AllZero", {0, 0, 0}, {1, 1, 1}},
                                         ZeroCase{"OwnerScaledFlat", {4, 0.1f, 0.1f}, {1, 0, 1}}),
                         [](const testing::TestParamInfo<ZeroCase>& i) { return i.param.name; });

// The game shrinks a cut kite's line to nothing: that ends the overlap like moving away.
TEST(ZeroSizeTrigger, ShrinkingToZeroExitsAndStaysOut) {
    TwoRods r;
    r.kite.set_position({0, 1.5f, 0});
    r.kite.set_euler({0, 0, 90});
    r.engine.frames(2);
    ASSERT_EQ(r.line_heard.count("enter:Kite"), 1);
    r.line_box.set_size(Vec3::zero());
    r.engine.frames(20);
    EXPECT_EQ(r.line_heard.count("exit:Kite"), 1);
    EXPECT_EQ(r.line_heard.count("enter:Kite"), 1);
}

// A collider on a child object of a body reports to its own object and to the body's,
// never to objects above the body.
class ChildCollider : public testing::TestWithParam<bool> {};

TEST_P(ChildCollider, EventsReachTheBodysObjectOnce) {
    const bool trigger = GetParam();
    Heard rig_heard, body_heard, child_heard, ground_heard;
    Engine engine;
    engine.add_system<PhysicsWorld>();
    Object& ground = engine.create("Ground");
    ground.add<BoxCollider>().set_size({20, 1, 20});
    ground.add<Listener>(&ground_heard);

    Object& rig = engine.create("Rig");  // holds the body but is not part of it
    rig.add<Listener>(&rig_heard);
    Object& body = engine.create("Body", &rig);
    body.set_position({0, 3, 0});
    body.add<RigidBody>();
    body.add<Listener>(&body_heard);
    Object& child = engine.create("Child", &body);
    child.set_local_position({0, -1, 0});  // the child's box hangs below the body
    BoxCollider& box = child.add<BoxCollider>();
    box.set_trigger(trigger);
    child.add<Listener>(&child_heard);

    engine.frames(120);  // a trigger child falls through the ground, a solid one lands
    using Events = std::vector<std::string>;
    const Events heard =
        trigger ? Events{"enter:Ground", "exit:Ground"} : Events{"collision:Ground"};
    EXPECT_EQ(child_heard.events, heard);
    EXPECT_EQ(body_heard.events, heard);
    EXPECT_TRUE(rig_heard.events.empty());
    const Events ground_expects =
        trigger ? Events{"enter:Child", "exit:Child"} : Events{"collision:Child"};
    EXPECT_EQ(ground_heard.events, ground_expects);
    if (!trigger) {
        EXPECT_NEAR(child.position().y, 1.0f, 1e-3f) << "the child's box landed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildCollider, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "Trigger" : "Solid";
                         });

TEST(ChildCollider, WithoutABodyOnlyTheChildHears) {
    Heard parent_heard, child_heard;
    Engine engine;
    engine.add_system<PhysicsWorld>();
    engine.create("Post").add<BoxCollider>();
    Object& parent = engine.create("Parent");
    parent.add<Listener>(&parent_heard);
    Object& child = engine.create("Child", &parent);
    child.add<BoxCollider>().set_trigger(true);
    child.add<Listener>(&child_heard);
    engine.frames(2);
    EXPECT_EQ(child_heard.events, std::vector<std::string>{"enter:Post"});
    EXPECT_TRUE(parent_heard.events.empty());
}

enum class GoAway { Destroy, Deactivate, DeactivateParent, DisableCollider };

struct GoneCase {
    std::string name;
    GoAway how;
    bool can_return;
};

void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPairEnds : public testing::TestWithParam<GoneCase> {};

// When one side stops taking part, the pair ends without an exit; coming back while
// still overlapping is a new enter.
TEST_P(TriggerPairEnds, SilentlyWhenAColliderGoesAway) {
    const GoneCase& c = GetParam();
    TwoRods r;
    Object& holder = r.engine.create("Holder");
    r.kite.set_parent(&holder);
    r.kite.set_position({0, 1.5f, 0});
    r.kite.set_euler({0, 0, 90});
    r.engine.frames(2);
    ASSERT_EQ(r.line_heard.count("enter:Kite"), 1);

    auto set_present = [&](bool on) {
        switch (c.how) {
            case GoAway::Destroy:
                r.engine.destroy(r.kite);
                break;
            case GoAway::Deactivate:
                r.kite.set_active(on);
                break;
            case GoAway::DeactivateParent:
                holder.set_active(on);
                break;
            case GoAway::DisableCollider:
                r.kite_box.set_enabled(on);
                break;
        }
    };
    set_present(false);
    r.engine.frames(10);
    EXPECT_EQ(r.line_heard.count("exit:Kite"), 0);
    EXPECT_EQ(r.kite_heard.count("exit:Line"), 0);
    if (!c.can_return) {
        EXPECT_EQ(r.engine.find("Kite"), nullptr);
        return;
    }
    set_present(true);
    r.engine.frames(2);
    EXPECT_EQ(r.line_heard.count("enter:Kite"), 2);
    EXPECT_EQ(r.line_heard.count("exit:Kite"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPairEnds,
    testing::Values(GoneCase{"Destroyed", GoAway::Destroy, false},
                    GoneCase{"Deactivated", GoAway::Deactivate, true},
                    GoneCase{"ParentDeactivated", GoAway::DeactivateParent, true},
                    GoneCase{"ColliderDisabled", GoAway::DisableCollider, true}),
    [](const testing::TestParamInfo<GoneCase>& i) { return i.param.name; });

// A hook that takes the other side out, as the game does when a kite is cut.
struct CutOther : Component {
    bool whole_object;
    explicit CutOther(bool whole) : whole_object(whole) {}
    void on_trigger_enter(Collider& other) override {
        if (whole_object)
            other.object().set_active(false);
        else
            other.set_enabled(false);
    }
};

class TriggerDelivery : public testing::TestWithParam<bool> {};

TEST_P(TriggerDelivery, AHookThatTakesTheOtherSideOutStopsDeliveryToIt) {
    TwoRods r;
    r.line.add<CutOther>(GetParam());
    r.kite.set_position({0, 1.5f, 0});
    r.kite.set_euler({0, 0, 90});
    r.engine.frames(2);
    EXPECT_EQ(r.line_heard.count("enter:Kite"), 1);
    EXPECT_TRUE(r.kite_heard.events.empty()) << "the kite was out before its turn";
    r.engine.frames(5);
    EXPECT_EQ(r.line_heard.events, std::vector<std::string>{"enter:Kite"});
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerDelivery, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "ObjectDeactivated" : "ColliderDisabled";
                         });

// Several kites crossing one line in the same step while the first enter destroys a kite:
// every pair is still told exactly once and nothing is touched after it goes.
TEST(TriggerDestruction, DestroyingDuringAStepLeavesTheOtherPairsIntact) {
    Heard line_heard;
    std::vector<Heard> kites(3);
    Engine engine;
    engine.add_system<PhysicsWorld>();
    Object& line = engine.create("Line");
    BoxCollider& lb = line.add<BoxCollider>();
    lb.set_size(kRod);
    lb.set_trigger(true);
    line.add<Listener>(&line_heard);
    struct Destroyer : Component {
        void on_trigger_enter(Collider& other) override {
            if (other.object().name() == "Kite0") Engine::current()->destroy(other.object());
        }
    };
    line.add<Destroyer>();
    for (int i = 0; i < 3; ++i) {
        Object& k = engine.create("Kite" + std::to_string(i));
        k.set_position({-1.0f + i, 0, 0});
        k.add<BoxCollider>().set_size({0.2f, 0.2f, 0.2f});
        k.add<Listener>(&kites[i]);
    }
    engine.frames(5);
    EXPECT_EQ(line_heard.count("enter:Kite0"), 1);
    EXPECT_EQ(line_heard.count("enter:Kite1"), 1);
    EXPECT_EQ(line_heard.count("enter:Kite2"), 1);
    EXPECT_EQ(engine.find("Kite0"), nullptr);
    EXPECT_EQ(line_heard.count("exit:Kite0"), 0);
    EXPECT_EQ(kites[1].events, std::vector<std::string>{"enter:Line"});
}

}  // namespace
