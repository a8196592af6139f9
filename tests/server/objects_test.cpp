// Networked objects across clients: instantiation, late joiners, destroy, poses.
#include "loopback_fixture.h"
#include "platform/net/network_view.h"

namespace nettest {
namespace {

using eng::RpcArg;
using eng::RpcTarget;

// Runs clients against a server and compares what each one's recorded world saw: spawns, despawns,
// calls and poses. SetUp leaves a as the room's creator, actor 1, and b as actor 2, and the tests
// build on those numbers when they work out view ids. A client's own spawns are read straight
// after its call, while what reaches another client is waited for with pump_until. Where nothing
// should arrive there is no event to wait for, so those checks pump for a fixed time first.
class Objects : public Loopback {
  protected:
    void SetUp() override {
        Loopback::SetUp();
        // The pointer is kept while b, and in some tests c and d, are added, so add_client must
        // hand out references that stay valid as clients are added.
        a_ = &add_client("a");
        create(*a_, "NewMoon");
        b_ = &add_client("b");
        join(*b_, "NewMoon");
        // A fatal failure here keeps the test body from running, so no test starts with a
        // half-filled room.
        ASSERT_TRUE(all_see({a_, b_}, 2));
    }
    Peer* a_ = nullptr;
    Peer* b_ = nullptr;
};

TEST_F(Objects, AnInstantiationReachesEveryoneAndALateJoinerWithItsBufferedCalls) {
    Peer& a = *a_;
    Peer& b = *b_;
    a.world->views_per_object = 2;  // the player object and its kite
    a->instantiate("Player", {1, 2, 3}, eng::Quat::identity());
    ASSERT_EQ(a.world->spawns.size(), 1u);
    const int first = a.world->spawns[0].view_id;
    // Slot 0 of a block is left unused, so the first id is the block's base plus 1.
    EXPECT_EQ(first, 1 * eng::wire::kViewsPerActor + 1) << "actor 1's first block";
    ASSERT_TRUE(pump_until([&] { return b.world->spawns.size() == 1; }));
    EXPECT_EQ(b.world->spawns[0].view_id, first);
    EXPECT_EQ(b.world->spawns[0].owner, 1);
    EXPECT_EQ(b.world->spawns[0].template_name, "Player");

    // A call on the kite (the object's second view), kept for later joiners.
    eng::NetworkView kite;
    kite.view_id = first + 1;
    a->rpc(kite, "PatchData", RpcTarget::AllBuffered, {RpcArg::of(1)});
    Peer& c = add_client("c");
    join(c, "NewMoon");
    // The call is what is waited for because it must come after the spawn: once it is in, both can
    // be checked.
    ASSERT_TRUE(pump_until([&] { return c.world->calls.size() == 1; }));
    ASSERT_EQ(c.world->spawns.size(), 1u);
    // The object exists before the call that addresses it runs.
    ASSERT_GE(c.world->order.size(), 2u);
    EXPECT_EQ(c.world->order[0], "spawn:" + std::to_string(first));
    EXPECT_EQ(c.world->order[1], "call:PatchData");
}

TEST_F(Objects, ADestroyIsSeenByAllAndLateJoinersNeverSeeTheObject) {
    Peer& a = *a_;
    Peer& b = *b_;
    Peer& c = add_client("c");
    join(c, "NewMoon");
    a->instantiate("Kite", {}, eng::Quat::identity());
    const int view = a.world->spawns.at(0).view_id;
    eng::NetworkView v;
    v.view_id = view;
    a->rpc(v, "SendCurrentHealth", RpcTarget::AllBuffered, {RpcArg::of(75.0f)});
    ASSERT_TRUE(
        pump_until([&] { return b.world->spawns.size() == 1 && c.world->spawns.size() == 1; }));

    a->destroy_player_objects(1);
    ASSERT_TRUE(
        pump_until([&] { return b.world->despawns.size() == 1 && c.world->despawns.size() == 1; }));
    EXPECT_EQ(b.world->despawns[0], view);
    EXPECT_EQ(c.world->despawns[0], view);
    // The caller's own copy goes as well, once.
    ASSERT_EQ(a.world->despawns.size(), 1u);

    Peer& d = add_client("d");
    join(d, "NewMoon");
    pump_for(0.3);
    EXPECT_TRUE(d.world->spawns.empty());
    EXPECT_TRUE(d.world->calls.empty()) << "the object's buffered calls went with it";
}

TEST_F(Objects, ALeaversObjectsGoWithHimWhenTheRoomCleansUp) {
    Peer& a = *a_;
    Peer& b = *b_;
    b->instantiate("Player", {}, eng::Quat::identity());
    const int view = b.world->spawns.at(0).view_id;
    // The id is 2 * kViewsPerActor + 1, and integer division drops the slot, leaving the owner's
    // actor number.
    EXPECT_EQ(view / eng::wire::kViewsPerActor, 2);
    ASSERT_TRUE(pump_until([&] { return a.world->spawns.size() == 1; }));
    ASSERT_TRUE(b->leave_room());
    ASSERT_TRUE(pump_until([&] { return a.world->despawns.size() == 1; }));
    EXPECT_EQ(a.world->despawns[0], view);
    Peer& c = add_client("c");
    join(c, "NewMoon");
    pump_for(0.2);
    EXPECT_TRUE(c.world->spawns.empty());
}

TEST_F(Objects, ViewIdsAreReusedAfterADestroy) {
    Peer& a = *a_;
    a->instantiate("Kite", {}, eng::Quat::identity());
    a->instantiate("Kite", {}, eng::Quat::identity());
    ASSERT_EQ(a.world->spawns.size(), 2u);
    EXPECT_EQ(a.world->spawns[1].view_id, a.world->spawns[0].view_id + 1);
    a->destroy_player_objects(1);
    a->instantiate("Kite", {}, eng::Quat::identity());
    // The spawn record keeps its old entries, so index 2 is the third object; it gets the first
    // one's id because the destroy freed both.
    EXPECT_EQ(a.world->spawns[2].view_id, a.world->spawns[0].view_id);
}

TEST_F(Objects, PosesOfTheOwnerAreRelayedAndOthersPosesAreRefused) {
    Peer& a = *a_;
    Peer& b = *b_;
    a->instantiate("Kite", {}, eng::Quat::identity());
    const int view = a.world->spawns.at(0).view_id;
    ASSERT_TRUE(pump_until([&] { return b.world->spawns.size() == 1; }));
    eng::NetworkView v;
    v.view_id = view;
    for (int i = 0; i < 5; ++i) {
        a->send_pose(v, {static_cast<float>(i), 0, 0}, eng::Quat::identity());
        pump_for(0.02);
    }
    ASSERT_TRUE(pump_until([&] { return b.world->poses.size() >= 4; }));
    EXPECT_EQ(b.world->poses.back().first, view);
    // The last pass of the loop sends i = 4 as x, so the newest pose must hold 4.
    EXPECT_FLOAT_EQ(b.world->poses.back().second.position.x, 4);
    // b does not control a's kite: its poses go nowhere.
    for (int i = 0; i < 5; ++i) b->send_pose(v, {9, 9, 9}, eng::Quat::identity());
    pump_for(0.3);
    EXPECT_TRUE(a.world->poses.empty());
}

TEST_F(Objects, TheMasterDestroysEverythingForAReload) {
    Peer& a = *a_;
    Peer& b = *b_;
    a->instantiate("Player", {}, eng::Quat::identity());
    b->instantiate("Player", {}, eng::Quat::identity());
    eng::NetworkView scene_view;
    // Id 3 lies below actor 1's block, so it belongs to the scene and not to a player's object.
    // Its buffered call must still go with destroy_all.
    scene_view.view_id = 3;
    b->rpc(scene_view, "getPlayer", RpcTarget::AllBuffered, {});
    ASSERT_TRUE(
        pump_until([&] { return a.world->spawns.size() == 2 && b.world->spawns.size() == 2; }));
    a->destroy_all();
    ASSERT_TRUE(pump_until([&] { return b.world->despawns.size() == 2; }));
    Peer& c = add_client("c");
    join(c, "NewMoon");
    pump_for(0.3);
    EXPECT_TRUE(c.world->spawns.empty());
    EXPECT_TRUE(c.world->calls.empty());
}

}  // namespace
}  // namespace nettest
