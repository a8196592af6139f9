// The engine as a client's world: networked objects built from templates, their
// views numbered before any behaviour runs, calls and poses delivered by view id.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/net/engine_net_world.h"
#include "platform/net/network_transform_view.h"
#include "platform/net/network_view.h"

namespace {

using namespace eng;

// Remembers the view id its object had when its first hook ran.
struct ReadsViewAtCreation : Component {
    // Stays -1 when the hook never ran or found no view.
    int seen = -1;
    void on_created() override {
        // The search includes the object itself and takes the nearest view: the kite reads its own
        // 2002, not the root's 2001.
        if (auto* v = object().get_in_parents<NetworkView>()) seen = v->view_id;
    }
};

class NetEngineWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_.register_scene("PlayArea_IND_Online", [](Scene& s) { s.create("Spawner"); });
        // Loaded at once, so a test has an active scene to spawn into without running a frame
        // first.
        engine_.load_scene_now("PlayArea_IND_Online");
        // The player object: a root view, and a kite child with a view of its own.
        engine_.register_template("Player", [](Scene& s, Object* parent) -> Object& {
            Object& root = s.create("Player", parent);
            root.add<NetworkView>();
            root.add<ReadsViewAtCreation>();
            // Has no view, so numbering must pass over it: the kite comes second, not third.
            s.create("CAM", &root);
            Object& kite = s.create("Kite", &root);
            kite.add<NetworkView>();
            kite.add<NetworkTransformView>();
            kite.add<ReadsViewAtCreation>();
            return root;
        });
        // Builds an object without a view, which leaves it to spawn to add one.
        engine_.register_template(
            "Bare", [](Scene& s, Object* parent) -> Object& { return s.create("Bare", parent); });
    }
    Engine engine_;
    EngineNetWorld world_;
};

TEST_F(NetEngineWorld, ViewsAreNumberedInTreeOrderBeforeTheObjectWakes) {
    SpawnInfo info;
    info.template_name = "Player";
    info.local = true;
    info.owner = info.controller = 2;
    int asked = 0;
    // With no view id set, spawn asks for a block of ids, passing the number of views in the new
    // object, and takes the returned value as the first: 2001 for the root, 2002 for the kite.
    info.allocate = [&](int count) {
        asked = count;
        return 2001;
    };
    Object* o = nullptr;
    ASSERT_TRUE(world_.spawn(info, &o));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(asked, 2);
    // Spawn writes the count back into the caller's info.
    EXPECT_EQ(info.view_count, 2);
    EXPECT_EQ(o->get<NetworkView>()->view_id, 2001);
    Object* kite = o->find_child("Kite");
    EXPECT_EQ(kite->get<NetworkView>()->view_id, 2002);
    EXPECT_EQ(kite->get<NetworkView>()->owner_actor, 2);
    // These would differ from the ids above if the hooks ran before the numbering.
    EXPECT_EQ(o->get<ReadsViewAtCreation>()->seen, 2001);
    EXPECT_EQ(kite->get<ReadsViewAtCreation>()->seen, 2002);
    EXPECT_EQ(world_.view_of(*o), 2001);
}

TEST_F(NetEngineWorld, ACopyIsNumberedFromTheOwnersIdAndATemplateWithoutAViewGetsOne) {
    SpawnInfo copy;
    copy.template_name = "Bare";
    // A preset id is used as it is, so no allocate callback is given.
    copy.view_id = 3005;
    copy.owner = 3;
    copy.controller = 3;
    Object* o = nullptr;
    ASSERT_TRUE(world_.spawn(copy, &o));
    ASSERT_NE(o->get<NetworkView>(), nullptr);
    EXPECT_EQ(o->get<NetworkView>()->view_id, 3005);
    SpawnInfo missing;
    missing.template_name = "NoSuchTemplate";
    EXPECT_FALSE(world_.spawn(missing, &o));
}

TEST_F(NetEngineWorld, CallsAndPosesFindTheirViewAndDespawnDestroys) {
    SpawnInfo info;
    info.template_name = "Player";
    // The first of a run of two ids, so the kite's view becomes 1002.
    info.view_id = 1001;
    info.view_count = 2;
    info.owner = info.controller = 1;
    Object* o = nullptr;
    ASSERT_TRUE(world_.spawn(info, &o));
    Object* kite = o->find_child("Kite");
    float health = 0;
    // Registered on the child's view only, so health changes only if the call is routed by id
    // 1002.
    kite->get<NetworkView>()->on_rpc("SendCurrentHealth", [&](float h) { health = h; });
    world_.deliver_rpc(1002, "SendCurrentHealth", {RpcArg::of(50.0f)}, {});
    EXPECT_FLOAT_EQ(health, 50);
    world_.deliver_pose(1002, {1.0, {3, 4, 5}, Quat::identity()});
    EXPECT_EQ(kite->get<NetworkTransformView>()->buffered(), 1u);

    world_.despawn_all();
    // The ids are looked up after a frame has run; the test says nothing about the moment between.
    engine_.frames(1);
    EXPECT_EQ(NetworkView::find(1001), nullptr);
    EXPECT_EQ(NetworkView::find(1002), nullptr);
}

TEST_F(NetEngineWorld, ControlPassesToTheMasterWhileTheOwnerIsAway) {
    SpawnInfo info;
    info.template_name = "Bare";
    info.view_id = 2001;
    info.owner = info.controller = 2;
    Object* o = nullptr;
    ASSERT_TRUE(world_.spawn(info, &o));
    // Belongs to no spawned object and is given no owner, yet update_control must still reach it.
    NetworkView scene_view;
    scene_view.view_id = 5;
    NetworkView* v = o->get<NetworkView>();
    // The first argument is the master's actor number, the second tells who is present. Owner 2 is
    // present, so he keeps control although the master is 1.
    world_.update_control(1, [](int actor) { return actor == 1 || actor == 2; });
    EXPECT_EQ(v->controller_actor, 2);
    EXPECT_EQ(scene_view.controller_actor, 1) << "scene objects follow the master";
    world_.update_control(3, [](int actor) { return actor == 3; });
    EXPECT_EQ(v->controller_actor, 3) << "the owner left the room";
    world_.update_control(0, [](int) { return false; });
    EXPECT_EQ(scene_view.controller_actor, 0) << "outside a room nobody drives it";
}

TEST_F(NetEngineWorld, ARoomSceneLoadsThroughTheEngine) {
    engine_.register_scene("Loading", [](Scene& s) { s.create("bar"); });
    EXPECT_TRUE(world_.load_scene("Loading"));
    EXPECT_EQ(world_.active_scene(), "PlayArea_IND_Online") << "a plain load takes a frame";
    engine_.frames(1);
    EXPECT_EQ(world_.active_scene(), "Loading");
    // An unregistered name is refused in the call itself, before a frame runs.
    EXPECT_FALSE(world_.load_scene("NoSuchScene"));
}

}  // namespace
