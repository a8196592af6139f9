// A second chance after a dropped connection: the place is kept for the grace, the
// others see the player inactive, and only a grace run out makes it a leave.
#include "loopback_fixture.h"
#include "platform/net/network_view.h"

namespace nettest {
namespace {

using eng::RpcArg;
using eng::RpcTarget;

class SecondChance : public Loopback {
  protected:
    // The test server notices silence after 1 s; `grace` seconds keep the place.
    void start_with_grace(double grace) {
        server_->stop();
        srv::ServerConfig c = test_config();
        c.reconnect_grace = grace;
        start_server(c);
        a_ = &add_client("a");
        create(*a_, "Rooftop");
        b_ = &add_client("b");
        join(*b_, "Rooftop");
        ASSERT_TRUE(all_see({a_, b_}, 2));
        // What a comes back for: a property, an object and a buffered call on it.
        (*a_)->set_local_player_properties({{"score", RpcArg::of(4)}});
        (*a_)->instantiate("Player", {0, 5, 0}, {0, 0, 0, 1});
        ASSERT_EQ(a_->world->spawns.size(), 1u);
        kite_.view_id = a_->world->spawns[0].view_id;
        (*a_)->rpc(kite_, "Colour", RpcTarget::AllBuffered, {RpcArg::of(3)});
        ASSERT_TRUE(pump_until([&] {
            return b_->world->count_calls("Colour") == 1 &&
                   (*b_)->player(1).properties.get_int("score") == 4;
        }));
    }
    // Cuts a off without a goodbye and services only b for `seconds`.
    void cut_off_for(double seconds) {
        (*a_)->drop_connection();
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            (*b_)->service();
            (*b_)->flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    Peer* a_ = nullptr;
    Peer* b_ = nullptr;
    eng::NetworkView kite_;
};

TEST_F(SecondChance, ADropWithinTheGraceGetsTheSamePlaceBackAndNobodySawALeave) {
    start_with_grace(15);
    Peer& a = *a_;
    Peer& b = *b_;
    const int kite = kite_.view_id;
    cut_off_for(5);
    // b saw a go quiet, not go.
    EXPECT_TRUE(b.heard->heard("inactive:1"));
    EXPECT_FALSE(b.heard->heard("left:1"));
    EXPECT_TRUE(b->player(1).inactive);
    EXPECT_EQ(b->current_room().player_count, 2);
    EXPECT_EQ(b.world->despawns.size(), 0u);

    const size_t spawns_before = a.world->spawns.size();
    ASSERT_TRUE(a->connect());
    ASSERT_TRUE(pump_until([&] { return a->in_room(); }));
    EXPECT_EQ(a->local_player().actor, 1);
    EXPECT_TRUE(a->is_master_client());
    EXPECT_EQ(a->local_player().properties.get_int("score"), 4);
    // Its kite comes back under its id, and the buffered call with it.
    ASSERT_TRUE(pump_until([&] { return a.world->count_calls("Colour") == 2; }));
    ASSERT_GT(a.world->spawns.size(), spawns_before);
    EXPECT_EQ(a.world->spawns.back().view_id, kite);
    EXPECT_EQ(a.world->spawns.back().owner, 1);
    ASSERT_TRUE(pump_until([&] { return b.heard->heard("active:1"); }));
    EXPECT_FALSE(b->player(1).inactive);
    EXPECT_FALSE(b.heard->heard("left:1"));
    // And the place works as before: a's calls reach b under its actor number.
    a->rpc(kite_, "Tug", RpcTarget::Others, {});
    ASSERT_TRUE(pump_until([&] { return b.world->count_calls("Tug") == 1; }));
    EXPECT_EQ(b.world->calls.back().sender, 1);
    // A new object of a's does not collide with the one it got back.
    const size_t spawned = a.world->spawns.size();
    a->instantiate("Player", {0, 5, 0}, {0, 0, 0, 1});
    ASSERT_EQ(a.world->spawns.size(), spawned + 1);
    EXPECT_NE(a.world->spawns.back().view_id, kite);
    ASSERT_TRUE(pump_until([&] { return b.world->spawns.size() == 2; }));
    EXPECT_FALSE(a.heard->heard("request_failed:Instantiate"));
}

TEST_F(SecondChance, ADropLongerThanTheGraceIsALeaveAndTheSecretNoLongerOpensIt) {
    start_with_grace(1.5);
    Peer& a = *a_;
    Peer& b = *b_;
    cut_off_for(4);
    EXPECT_TRUE(b.heard->heard("inactive:1"));
    EXPECT_TRUE(b.heard->heard("left:1"));
    EXPECT_EQ(b->current_room().player_count, 1);
    // The leaver's objects went with it (the room cleans up on leave).
    EXPECT_EQ(b.world->despawns.size(), 1u);
    ASSERT_TRUE(a->connect());
    ASSERT_TRUE(pump_until([&] { return a.heard->heard("request_failed:Rejoin"); }));
    EXPECT_FALSE(a->in_room());
    EXPECT_EQ(a->state(), eng::ClientState::Connected);
}

TEST_F(SecondChance, AGoodbyeIsALeaveAtOnce) {
    start_with_grace(15);
    (*a_)->disconnect();
    ASSERT_TRUE(pump_until([&] { return b_->heard->heard("left:1"); }));
    EXPECT_FALSE(b_->heard->heard("inactive:1"));
}

}  // namespace
}  // namespace nettest
