// Room-wide scene loading and network time.
#include <cmath>

#include "loopback_fixture.h"
#include "platform/net/network_view.h"

namespace nettest {
namespace {

class SceneAndTime : public Loopback {};

TEST_F(SceneAndTime, TheMastersSceneLoadBringsEveryClientAndLateJoinersFollow) {
    Peer& a = add_client("a");
    Peer& b = add_client("b");
    Peer& c = add_client("c");
    for (Peer* p : {&a, &b, &c}) (*p)->set_automatic_scene_sync(true);
    create(a, "Furien");
    join(b, "Furien");
    join(c, "Furien");
    ASSERT_TRUE(all_see({&a, &b, &c}, 3));

    a->load_level("PlayArea_IND_Online");
    EXPECT_EQ(a.world->scene_loads, std::vector<std::string>{"PlayArea_IND_Online"});
    ASSERT_TRUE(pump_until([&] {
        return b.world->scene == "PlayArea_IND_Online" && c.world->scene == "PlayArea_IND_Online";
    }));
    EXPECT_EQ(b.world->scene_loads.size(), 1u);

    // A late joiner loads the room's scene before anything of the room reaches it.
    eng::NetworkView v;
    v.view_id = 5;
    a->rpc(v, "getPlayer", eng::RpcTarget::AllBuffered, {});
    Peer& d = add_client("d");
    d->set_automatic_scene_sync(true);
    join(d, "Furien");
    ASSERT_TRUE(pump_until([&] { return d.world->calls.size() == 1; }));
    ASSERT_GE(d.world->order.size(), 2u);
    EXPECT_EQ(d.world->order[0], "scene:PlayArea_IND_Online");
    EXPECT_EQ(d.world->order[1], "call:getPlayer");

    // A client that is already there does not load it again; one without sync stays.
    Peer& e = add_client("e");
    join(e, "Furien");
    pump_for(0.2);
    EXPECT_TRUE(e.world->scene_loads.empty());
    EXPECT_EQ(b.world->scene_loads.size(), 1u);
}

TEST_F(SceneAndTime, OnlyTheMasterMovesTheRoom) {
    Peer& a = add_client("a");
    Peer& b = add_client("b");
    a->set_automatic_scene_sync(true);
    b->set_automatic_scene_sync(true);
    create(a, "Biergarten");
    join(b, "Biergarten");
    b->load_level("Loading");  // loads here only
    EXPECT_EQ(b.world->scene, "Loading");
    pump_for(0.3);
    EXPECT_TRUE(a.world->scene_loads.empty());
}

TEST_F(SceneAndTime, AReloadThroughTheClientRunsAPausedQueueAgainInTheNewScene) {
    Peer& master = add_client("master");
    Peer& other = add_client("other");
    master->set_automatic_scene_sync(true);
    create(master, "BlackDevil");
    join(other, "BlackDevil");
    // The rematch: the queue is paused for the reload, then the room moves on.
    master->set_message_queue_running(false);
    master->load_level("Loading");
    eng::NetworkView v;
    v.view_id = 6;
    other->rpc(v, "getPlayer", eng::RpcTarget::Others, {});
    ASSERT_TRUE(pump_until([&] { return master.world->count_calls("getPlayer") == 1; }));
    EXPECT_TRUE(master->message_queue_running());
    EXPECT_EQ(master.world->order.front(), "scene:Loading");
}

TEST_F(SceneAndTime, NetworkTimeAgreesBetweenTwoClients) {
    Peer& a = add_client("a");
    Peer& b = add_client("b");
    // A few clock samples each (pings go out every 100 ms at first).
    pump_for(1.0);
    // b's reading is bracketed by two of a's, so a pause of this thread between the
    // reads cannot pass for a disagreement of the clocks.
    const double a_before = a->network_time();
    const double tb = b->network_time();
    const double a_after = a->network_time();
    ASSERT_GT(a_before, 0);
    EXPECT_GT(tb, a_before - 0.005) << "b behind a";
    EXPECT_LT(tb, a_after + 0.005) << "b ahead of a";

    // And it runs like the real clock: at least the quarter second that surely passed
    // between the two readings, at most the real time around them.
    const auto real0 = std::chrono::steady_clock::now();
    const double t0 = a->network_time();
    pump_for(0.25);
    const double t1 = a->network_time();
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - real0).count();
    EXPECT_GT(t1 - t0, 0.25 - 0.005);
    EXPECT_LT(t1 - t0, real + 0.005);
}

}  // namespace
}  // namespace nettest
