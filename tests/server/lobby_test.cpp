// The lobby's room list over a real server: what is listed, and the removal entries.
#include "loopback_fixture.h"

namespace nettest {
namespace {

using eng::RoomInfo;

// Checks a lobby watcher's view of rooms in two ways: the raw updates recorded in its Heard log
// and the list its client keeps. Each test changes rooms through other clients, then pumps all of
// them until the watcher's newest entry for a room name has the expected form. Since a wait looks
// at that newest entry and not at whether something new arrived, consecutive waits on a room must
// expect a different state, or an old entry would satisfy them at once.
class Lobby : public Loopback {
  protected:
    // The last listing of `name` the watcher heard, if any.
    static const RoomInfo* last_entry(const Heard& h, const std::string& name) {
        // Updates are scanned in arrival order without stopping at a match, so the latest one
        // wins. The pointer refers into the log, so it is looked up again after more pumping.
        const RoomInfo* found = nullptr;
        for (const auto& list : h.room_lists)
            for (const RoomInfo& r : list)
                if (r.name == name) found = &r;
        return found;
    }
    // A negative count accepts any number of players. A name not heard of yet gives null and keeps
    // the wait going.
    bool wait_entry(const Heard& h, const std::string& name, bool removed, int count = -1) {
        return pump_until([&] {
            const RoomInfo* r = last_entry(h, name);
            return r && r->removed == removed && (count < 0 || r->player_count == count);
        });
    }
};

TEST_F(Lobby, ListsRoomsAndSendsRemovalsWhenTheyFillCloseOrEmpty) {
    Peer& watcher = add_client("watcher");
    ASSERT_TRUE(watcher->join_lobby());
    ASSERT_TRUE(pump_until([&] { return watcher->in_lobby(); }));

    Peer& a = add_client("a");
    eng::RoomOptions o;
    o.max_players = 2;
    o.properties.set("currentRoomTime", 2);
    o.properties.set("secret", 7);
    o.lobby_properties = {"currentRoomTime"};
    create(a, "NeverDie", o);
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", false, 1));
    const RoomInfo* listed = last_entry(*watcher.heard, "NeverDie");
    EXPECT_EQ(listed->max_players, 2);
    EXPECT_EQ(listed->properties.get_int("currentRoomTime"), 2);
    EXPECT_FALSE(listed->properties.has("secret")) << "only lobby-visible keys are listed";
    EXPECT_EQ(watcher->room_list().size(), 1u);

    // Filling it removes it; a place coming free lists it again.
    Peer& b = add_client("b");
    join(b, "NeverDie");
    // With max_players at 2, b's join makes it 2 of 2; when b leaves, the count is back to 1 and
    // the entry returns.
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", true));
    EXPECT_TRUE(watcher->room_list().empty());
    ASSERT_TRUE(b->leave_room());
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", false, 1));

    // Closing removes it; reopening lists it.
    a->set_room_open(false);
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", true));
    a->set_room_open(true);
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", false));
    // Hiding removes it.
    a->set_room_visible(false);
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", true));
    a->set_room_visible(true);
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", false));

    // Emptying it removes it for good.
    ASSERT_TRUE(a->leave_room());
    ASSERT_TRUE(wait_entry(*watcher.heard, "NeverDie", true));
    EXPECT_TRUE(watcher->room_list().empty());
}

TEST_F(Lobby, ANewcomerGetsTheWholeListAndPrivateRoomsAreNeverListed) {
    Peer& a = add_client("a");
    create(a, "FirePlay");
    Peer& hidden = add_client("hidden");
    eng::RoomOptions priv;
    priv.visible = false;
    create(hidden, "4821", priv);

    Peer& watcher = add_client("watcher");
    ASSERT_TRUE(watcher->join_lobby());
    // Both rooms exist before the watcher joins, so FirePlay can only reach it through the listing
    // of existing rooms.
    ASSERT_TRUE(pump_until([&] { return last_entry(*watcher.heard, "FirePlay") != nullptr; }));
    // The private room stays out of every update, even as it changes.
    Peer& guest = add_client("guest");
    join(guest, "4821");
    hidden->set_room_properties({{"x", eng::RpcArg::of(1)}});
    ASSERT_TRUE(guest->leave_room());
    ASSERT_TRUE(hidden->leave_room());
    // Absence has no event to wait for, so time is given for a stray update to arrive.
    pump_for(0.3);
    // This searches every update heard so far, so even a removal entry for the private room would
    // fail it.
    EXPECT_EQ(last_entry(*watcher.heard, "4821"), nullptr);
    ASSERT_EQ(watcher->room_list().size(), 1u);
    EXPECT_EQ(watcher->room_list()[0].name, "FirePlay");
}

TEST_F(Lobby, RoomsOfAnotherGameVersionAreNotSeen) {
    Peer& old_game = add_client("old", settings("0.9"));
    create(old_game, "Legends");
    Peer& watcher = add_client("watcher", settings("1"));
    ASSERT_TRUE(watcher->join_lobby());
    ASSERT_TRUE(pump_until([&] { return watcher->in_lobby(); }));
    pump_for(0.2);
    EXPECT_TRUE(watcher->room_list().empty());
    // Nor joined, even by name.
    ASSERT_TRUE(watcher->join_room("Legends"));
    // join_room returning true only means the request was made; the refusal arrives later through
    // the listener.
    ASSERT_TRUE(pump_until([&] { return watcher.heard->heard("join_failed"); }));
    EXPECT_EQ(watcher.heard->last_fail_code, static_cast<int>(eng::wire::ErrorCode::RoomNotFound));
}

TEST_F(Lobby, JoiningARoomLeavesTheLobby) {
    Peer& a = add_client("a");
    ASSERT_TRUE(a->join_lobby());
    ASSERT_TRUE(pump_until([&] { return a->in_lobby(); }));
    create(a, "Predator");
    // create has already pumped until the room was entered, so leaving the lobby must be complete
    // by now.
    EXPECT_FALSE(a->in_lobby());
    EXPECT_TRUE(a.heard->heard("left_lobby"));
    EXPECT_EQ(a->state(), eng::ClientState::InRoom);
}

}  // namespace
}  // namespace nettest
