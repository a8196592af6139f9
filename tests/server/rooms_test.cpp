// Creating, joining and leaving rooms; actor numbers and the master client.
#include "loopback_fixture.h"

namespace nettest {
namespace {

using eng::wire::ErrorCode;

// Drives several clients against one test server and checks matchmaking, refusals, actor numbers
// and the passing on of the master role. A request only returns whether it was accepted for
// sending; its outcome comes later, so the tests pump until a recorded event or a client state
// shows it, and read results after that. A Peer reaches its client through -> and keeps the
// callbacks it received in heard.
class Rooms : public Loopback {};

TEST_F(Rooms, JoinRandomFailsWithNoOpenRoomThenTheCreatedRoomIsFound) {
    Peer& a = add_client("a");
    ASSERT_TRUE(a->join_random_room());
    ASSERT_TRUE(pump_until([&] { return a.heard->heard("join_random_failed"); }));
    EXPECT_EQ(a.heard->last_fail_code, static_cast<int>(ErrorCode::NoMatchFound));
    EXPECT_FALSE(a->in_room());
    // A failed search costs neither the connection nor the chance to go on: the same client
    // creates a room next.
    EXPECT_EQ(a->state(), eng::ClientState::Connected);

    eng::RoomOptions o;
    o.max_players = 2;
    create(a, "", o);  // the server names it
    EXPECT_TRUE(a.heard->heard("created_room"));
    EXPECT_FALSE(a->current_room().name.empty());

    // The owner holds one of the two places, so exactly one is free for b.
    Peer& b = add_client("b");
    ASSERT_TRUE(b->join_random_room());
    ASSERT_TRUE(pump_until([&] { return b->in_room(); }));
    EXPECT_EQ(b->current_room().name, a->current_room().name);
    // Only the client that made the room hears created_room; one that finds it by searching must
    // not.
    EXPECT_FALSE(b.heard->heard("created_room"));
}

TEST_F(Rooms, JoinRandomSkipsClosedHiddenFullAndMismatchedRooms) {
    struct Case {
        const char* name;
        bool open, visible;
        int max;
        int mode;
    };
    // Each room fails on one point alone. The full one has a maximum of 1, which its owner already
    // fills; the last one differs from the search only in its mode, 2 against 1.
    const Case cases[] = {
        {"closed", false, true, 4, 1},
        {"hidden", true, false, 4, 1},
        {"full", true, true, 1, 1},
        {"other-mode", true, true, 4, 2},
    };
    std::vector<Peer*> owners;
    for (const Case& c : cases) {
        Peer& p = add_client(c.name);
        eng::RoomOptions o;
        o.open = c.open;
        o.visible = c.visible;
        o.max_players = c.max;
        o.properties.set("mode", c.mode);
        // The search filters on the properties a room shows to the lobby, so mode has to be named
        // here. The first three rooms then match mode 1 and can be passed over only for their own
        // reason.
        o.lobby_properties = {"mode"};
        create(p, c.name, o);
        owners.push_back(&p);
    }
    Peer& seeker = add_client("seeker");
    ASSERT_TRUE(seeker->join_random_room({{"mode", eng::RpcArg::of(1)}}));
    ASSERT_TRUE(pump_until([&] { return seeker.heard->heard("join_random_failed"); }));
    EXPECT_EQ(seeker.heard->last_fail_code, static_cast<int>(ErrorCode::NoMatchFound));
}

TEST_F(Rooms, AFullRoomRefusesAJoin) {
    Peer& a = add_client("a");
    eng::RoomOptions o;
    o.max_players = 2;
    create(a, "Sinners", o);
    Peer& b = add_client("b");
    join(b, "Sinners");
    Peer& c = add_client("c");
    ASSERT_TRUE(c->join_room("Sinners"));
    ASSERT_TRUE(pump_until([&] { return c.heard->heard("join_failed"); }));
    EXPECT_EQ(c.heard->last_fail_code, static_cast<int>(ErrorCode::RoomFull));
    EXPECT_FALSE(c->in_room());
    // The refused client was not counted even briefly at the end: a still sees itself and b.
    EXPECT_EQ(a->current_room().player_count, 2);
}

TEST_F(Rooms, JoinFailuresNameTheirReason) {
    Peer& a = add_client("a");
    eng::RoomOptions closed;
    closed.open = false;
    create(a, "Inferno", closed);
    Peer& b = add_client("b");
    struct Case {
        std::string room;
        ErrorCode code;
    };
    for (const Case& c :
         {Case{"Inferno", ErrorCode::RoomClosed}, Case{"Nowhere", ErrorCode::RoomNotFound}}) {
        // Both passes wait for the same event name. Without clearing, the second would be
        // satisfied by the first one's join_failed and compare the stale RoomClosed code.
        b.heard->events.clear();
        ASSERT_TRUE(b->join_room(c.room));
        ASSERT_TRUE(pump_until([&] { return b.heard->heard("join_failed"); })) << c.room;
        EXPECT_EQ(b.heard->last_fail_code, static_cast<int>(c.code)) << c.room;
    }
    // Creating a room under a taken name fails too.
    ASSERT_TRUE(b->create_room("Inferno", {}));
    ASSERT_TRUE(pump_until([&] { return b.heard->heard("create_failed"); }));
    // Being closed does not free the name, so Inferno is still taken.
    EXPECT_EQ(b.heard->last_fail_code, static_cast<int>(ErrorCode::NameTaken));
}

TEST_F(Rooms, ActorsNumberFromOneAndTheMasterMovesToTheLowestWhenItLeaves) {
    Peer& a = add_client("Asha");
    create(a, "BlackZone");
    Peer& b = add_client("Bilal");
    join(b, "BlackZone");
    Peer& c = add_client("Chand");
    join(c, "BlackZone");
    ASSERT_TRUE(all_see({&a, &b, &c}, 3));
    EXPECT_EQ(a->local_player().actor, 1);
    EXPECT_EQ(b->local_player().actor, 2);
    EXPECT_EQ(c->local_player().actor, 3);
    EXPECT_TRUE(a->is_master_client());
    EXPECT_EQ(c->master_client().nickname, "Asha");
    // The list carries numbers, names and the master flag, in actor order.
    std::vector<eng::NetPlayer> list = c->players();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].nickname, "Bilal");
    EXPECT_TRUE(list[0].is_master);
    EXPECT_TRUE(list[2].is_local);

    ASSERT_TRUE(a->leave_room());
    // Both remaining clients are waited for, since each learns of the new master through its own
    // connection.
    ASSERT_TRUE(pump_until([&] { return !c.heard->masters.empty() && !b.heard->masters.empty(); }));
    EXPECT_EQ(c.heard->masters.back().actor, 2);
    EXPECT_TRUE(b->is_master_client());
    EXPECT_FALSE(c->is_master_client());
    // The leave comes before the change of master, and names who left.
    const auto& ev = c.heard->events;
    // Events are kept in the order they arrived, so comparing positions compares times.
    auto left = std::find(ev.begin(), ev.end(), "left:1");
    auto moved = std::find(ev.begin(), ev.end(), "master:2");
    ASSERT_NE(left, ev.end());
    EXPECT_LT(left, moved);
    EXPECT_EQ(c.heard->left.back().nickname, "Asha");

    // A later joiner gets the next number, not a freed one.
    Peer& d = add_client("Dev");
    join(d, "BlackZone");
    // Actor 1 has left while 2 and 3 remain, yet the newcomer becomes 4.
    EXPECT_EQ(d->local_player().actor, 4);
    ASSERT_TRUE(b->leave_room());
    ASSERT_TRUE(pump_until([&] { return c->is_master_client(); }));
    // With 1 and 2 gone, 3 is the lowest of 3 and 4. The newcomer gets its own wait because it may
    // hear of this later than c does.
    EXPECT_TRUE(pump_until([&] { return d->master_client().actor == 3; }));
}

TEST_F(Rooms, LeavingTellsTheLeaverAndTheOthers) {
    Peer& a = add_client("a");
    create(a, "Rangos");
    Peer& b = add_client("b");
    join(b, "Rangos");
    // Wait for a to see the arrival first, so that the later left:2 concerns a player it already
    // knew.
    ASSERT_TRUE(pump_until([&] { return a.heard->heard("entered:2"); }));
    EXPECT_EQ(a.heard->entered.back().nickname, "b");
    ASSERT_TRUE(b->leave_room());
    ASSERT_TRUE(
        pump_until([&] { return b.heard->heard("left_room") && a.heard->heard("left:2"); }));
    EXPECT_FALSE(b->in_room());
    // Leaving a room ends the membership, not the connection.
    EXPECT_EQ(b->state(), eng::ClientState::Connected);
    // The record handed over with the leave describes the leaver, actor 2, and the master was
    // actor 1.
    EXPECT_FALSE(a.heard->left.back().is_master);
}

}  // namespace
}  // namespace nettest
