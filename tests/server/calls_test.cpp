// Custom properties and remote calls between several clients.
#include "loopback_fixture.h"
#include "platform/net/network_view.h"

namespace nettest {
namespace {

using eng::RpcArg;
using eng::RpcTarget;

// Three clients in one room: a creates it, then b and c join, so a is actor 1 in the checks below.
// A Peer reaches its client through the arrow operator, logs the events it was told of in heard,
// and logs the remote calls it ran in world. Tests act on one client and then pump until the logs
// or properties of the others show the result.
class Calls : public Loopback {
  protected:
    void SetUp() override {
        Loopback::SetUp();
        a_ = &add_client("a");
        create(*a_, "AshBurn");
        b_ = &add_client("b");
        join(*b_, "AshBurn");
        c_ = &add_client("c");
        join(*c_, "AshBurn");
        // Waits until all three clients see three players, so no test starts while a join is still
        // on its way.
        ASSERT_TRUE(all_see({a_, b_, c_}, 3));
        // The match controller: a scene object every client has under the same id.
        view_.view_id = 7;
    }
    // Filled by SetUp and not deleted here. Tests keep using these peers after add_client has
    // added d and e, so earlier peers must stay where they are.
    Peer* a_ = nullptr;
    Peer* b_ = nullptr;
    Peer* c_ = nullptr;
    eng::NetworkView view_;
};

TEST_F(Calls, PlayerPropertiesReachEveryoneWithTheirChangeEvents) {
    Peer& a = *a_;
    Peer& b = *b_;
    a->set_local_player_properties({{"score", RpcArg::of(3)}, {"Country", RpcArg::of(2)}});
    // The writer sees its change at once.
    EXPECT_EQ(a->local_player().properties.get_int("score"), 3);
    ASSERT_TRUE(pump_until([&] { return b->player(1).properties.get_int("score") == 3; }));
    EXPECT_EQ(b->player(1).properties.get_int("Country"), 2);
    ASSERT_FALSE(b.heard->player_changes.empty());
    EXPECT_EQ(b.heard->player_changes.back().first.actor, 1);
    EXPECT_EQ(b.heard->player_changes.back().second.get_int("score"), 3);
    // Everyone hears it, the writer too.
    ASSERT_TRUE(pump_until(
        [&] { return a.heard->heard("player_props:1") && (*c_).heard->heard("player_props:1"); }));

    // A client may write another player's property (the lobby sets everyone's scenery).
    b->set_player_properties(1, {{"Environ_id", RpcArg::of(2)}});
    ASSERT_TRUE(
        pump_until([&] { return a->local_player().properties.get_int("Environ_id") == 2; }));
    // A removal, by a None value.
    a->set_local_player_properties({{"Country", RpcArg::none()}});
    ASSERT_TRUE(pump_until([&] { return !b->player(1).properties.has("Country"); }));
    // Only the named key goes; score, set in the same call as Country, keeps its 3.
    EXPECT_EQ(b->player(1).properties.get_int("score"), 3);
}

TEST_F(Calls, RoomPropertiesReachEveryoneAndLateJoinersSeeThem) {
    Peer& a = *a_;
    Peer& c = *c_;
    a->set_room_properties({{"RoomTime", RpcArg::of(12.5f)}});
    ASSERT_TRUE(
        pump_until([&] { return c->current_room().properties.get_float("RoomTime") == 12.5f; }));
    ASSERT_FALSE(c.heard->room_changes.empty());
    EXPECT_EQ(c.heard->room_changes.back().get_float("RoomTime"), 12.5f);
    Peer& d = add_client("d");
    join(d, "AshBurn");
    // Read with no pumping after join, so the room's properties have to be there by the time join
    // returns.
    EXPECT_EQ(d->current_room().properties.get_float("RoomTime"), 12.5f);
}

TEST_F(Calls, TheThreeTargetsReachWhoTheyShould) {
    struct Case {
        RpcTarget target;
        const char* method;
        // Whether the call also runs at the sender, whose count is then 1 instead of 0; b and c
        // expect 1 in each case.
        bool sender_runs;
    };
    const Case cases[] = {
        {RpcTarget::Others, "SendKhech_Dhil_Data", false},
        {RpcTarget::All, "VibrateDevice", true},
        {RpcTarget::AllBuffered, "PatchData", true},
    };
    Peer& a = *a_;
    Peer& b = *b_;
    Peer& c = *c_;
    for (const Case& k : cases) {
        a->rpc(view_, k.method, k.target, {RpcArg::of(1.5f), RpcArg::of("Dhil")});
        // "All" runs at the sender at once, before any servicing.
        EXPECT_EQ(a.world->count_calls(k.method), k.sender_runs ? 1 : 0) << k.method;
        ASSERT_TRUE(pump_until([&] {
            return b.world->count_calls(k.method) == 1 && c.world->count_calls(k.method) == 1;
        })) << k.method;
    }
    // Leaves time for a copy echoed back to the sender to show up: its counts must still be 1 or 0
    // afterwards, not 2.
    pump_for(0.2);
    for (const Case& k : cases) EXPECT_EQ(a.world->count_calls(k.method), k.sender_runs ? 1 : 0);
    // The arguments arrive typed and in order, stamped with the sender by the server.
    const WorldLog::Call& got = b.world->calls.front();
    EXPECT_EQ(got.view_id, 7);
    ASSERT_EQ(got.args.size(), 2u);
    EXPECT_EQ(got.args[0], RpcArg::of(1.5f));
    EXPECT_EQ(got.args[1], RpcArg::of("Dhil"));
    EXPECT_EQ(got.sender, 1);
    EXPECT_EQ(c.world->calls.back().sender, 1);
}

TEST_F(Calls, CallsFromOneSenderArriveInTheOrderSent) {
    Peer& a = *a_;
    Peer& b = *b_;
    for (int i = 0; i < 50; ++i) a->rpc(view_, "step", RpcTarget::Others, {RpcArg::of(i)});
    ASSERT_TRUE(pump_until([&] { return b.world->count_calls("step") == 50; }));
    // The call logged at index i must carry the number i, so a single swapped pair among the fifty
    // fails the test.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(b.world->calls[i].args[0].i, i);
}

TEST_F(Calls, EveryValueTypeTravels) {
    Peer& a = *a_;
    Peer& b = *b_;
    const std::vector<RpcArg> args = {RpcArg::of(-7),
                                      RpcArg::of(0.25f),
                                      RpcArg::of(true),
                                      RpcArg::of("Kaipo Che"),
                                      RpcArg::of(a->local_player()),
                                      RpcArg::of(eng::Vec3{1, 2, 3}),
                                      RpcArg::of(eng::Quat::euler(0, 90, 0))};
    a->rpc(view_, "all_types", RpcTarget::Others, args);
    ASSERT_TRUE(pump_until([&] { return b.world->count_calls("all_types") == 1; }));
    const auto& got = b.world->calls.back().args;
    ASSERT_EQ(got.size(), args.size());
    // Stops before the last value: with seven arguments i runs from 0 to 5, and the quaternion at
    // 6 is compared with a tolerance below.
    for (size_t i = 0; i + 1 < args.size(); ++i) EXPECT_EQ(got[i], args[i]) << i;
    EXPECT_EQ(got[4].type, RpcArg::Type::Player);
    // A player argument arrives as its actor number, and a is actor 1.
    EXPECT_EQ(got[4].i, 1);
    EXPECT_NEAR(got[6].q.y, args[6].q.y, 1e-6);
}

TEST_F(Calls, BufferedCallsReachALateJoinerInOrderAndGoWithTheirSender) {
    Peer& a = *a_;
    Peer& b = *b_;
    a->rpc(view_, "getPlayer", RpcTarget::AllBuffered, {});
    // Each client sends on its own tick: b's call comes second once a's has arrived.
    ASSERT_TRUE(pump_until([&] { return (*c_).world->count_calls("getPlayer") == 1; }));
    b->rpc(view_, "WaitingTimeConfirmation", RpcTarget::AllBuffered, {RpcArg::of(10.0f)});
    a->rpc(view_, "WantToPlayAgain", RpcTarget::Others, {RpcArg::of("a")});  // not kept
    // c sent none of the three calls, so it logs all of them, the one for Others included.
    ASSERT_TRUE(pump_until([&] { return (*c_).world->calls.size() == 3; }));

    Peer& d = add_client("d");
    join(d, "AshBurn");
    ASSERT_TRUE(pump_until([&] { return d.world->calls.size() == 2; }));
    // A call that should not come cannot be waited for, so this gives the unbuffered
    // WantToPlayAgain time to turn up before the count is checked again.
    pump_for(0.2);
    ASSERT_EQ(d.world->calls.size(), 2u);
    EXPECT_EQ(d.world->calls[0].method, "getPlayer");
    EXPECT_EQ(d.world->calls[0].sender, 1);
    EXPECT_EQ(d.world->calls[1].method, "WaitingTimeConfirmation");

    // The room cleans up on leave: a's buffered call leaves with him, b's stays.
    ASSERT_TRUE(a->leave_room());
    // With d there were four in the room; once b counts three, the leave has been handled and e
    // can join.
    ASSERT_TRUE(pump_until([&] { return b->current_room().player_count == 3; }));
    Peer& e = add_client("e");
    join(e, "AshBurn");
    pump_for(0.3);
    ASSERT_EQ(e.world->calls.size(), 1u);
    EXPECT_EQ(e.world->calls[0].method, "WaitingTimeConfirmation");
}

TEST_F(Calls, APausedQueueHoldsCallsInOrderUntilResumed) {
    Peer& a = *a_;
    Peer& b = *b_;
    b->set_message_queue_running(false);
    for (int i = 0; i < 5; ++i) a->rpc(view_, "held", RpcTarget::Others, {RpcArg::of(i)});
    a->set_local_player_properties({{"score", RpcArg::of(1)}});
    ASSERT_TRUE(pump_until([&] { return (*c_).world->count_calls("held") == 5; }));
    // Five calls and one property change make six. Waiting for them shows that b has received the
    // messages and holds them back, so the zero count below does not just mean they are still
    // under way.
    ASSERT_TRUE(pump_until([&] { return b->held_messages() >= 6; }));
    EXPECT_EQ(b.world->count_calls("held"), 0);
    EXPECT_FALSE(b.heard->heard("player_props:1"));
    b->set_message_queue_running(true);
    ASSERT_TRUE(pump_until([&] { return b.world->count_calls("held") == 5; }));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.world->calls[i].args[0].i, i);
    // The property change was sent last and gets no wait of its own, so it must be out by the time
    // the fifth held call has run.
    EXPECT_TRUE(b.heard->heard("player_props:1"));
}

}  // namespace
}  // namespace nettest
