// The room client sent from one loop of the service to another: it follows the
// hand-over without the game seeing a disconnect, presents its ticket under the name
// the ticket was issued to, sends what the game queued meanwhile after the claim, and
// reports a move that cannot complete as the failure of the request that caused it.
#include <memory>
#include <optional>

#include "fake_loop.h"
#include "loopback_fixture.h"

namespace nettest {
namespace {

using namespace eng::wire;

constexpr const char* kTicket = "0123456789abcdef0123456789abcdef";

class HandoverClient : public Loopback {
  protected:
    // No real server: the client's configured server is the fake lobby loop.
    void SetUp() override {
        enet_initialize();
        lobby_ = std::make_unique<FakeLoop>(100);
        rooms_ = std::make_unique<FakeLoop>(5000);
        ASSERT_NE(lobby_->port(), 0);
        ASSERT_NE(rooms_->port(), 0);
        port_ = lobby_->port();
        // The lobby keeps the lobby and sends every room request to the room loop.
        lobby_->answer = [this](FakeLoop& f, ENetPeer* p, const ClientMessage& m) {
            const bool room_request = std::holds_alternative<CreateRoom>(m) ||
                                      std::holds_alternative<JoinRoom>(m) ||
                                      std::holds_alternative<JoinRandomRoom>(m);
            if (std::holds_alternative<JoinLobby>(m) && !lobby_elsewhere_) {
                f.send(p, LobbyJoined{});
            } else if (room_request || std::holds_alternative<JoinLobby>(m)) {
                granted_ = m;
                f.send(p, Handover{"", rooms_->port(), kTicket});
            }
        };
        // The room loop turns a good ticket back into the request it stands for.
        rooms_->answer = [this](FakeLoop& f, ENetPeer* p, const ClientMessage& m) {
            if (auto* c = std::get_if<ClaimTicket>(&m)) {
                if (c->ticket != kTicket || refuse_tickets_ || !granted_) {
                    f.send(p, OpFailed{static_cast<uint8_t>(Op::ClaimTicket), ErrorCode::BadTicket,
                                       "no such ticket"});
                } else if (std::holds_alternative<JoinLobby>(*granted_)) {
                    f.send(p, LobbyJoined{});
                } else {
                    join(f, p, std::holds_alternative<CreateRoom>(*granted_));
                }
                granted_.reset();
            } else if (std::holds_alternative<Rejoin>(m)) {
                join(f, p, false);
            }
        };
    }
    void pump_extra() override {
        lobby_->service();
        rooms_->service();
    }

    static void join(FakeLoop& f, ENetPeer* p, bool created) {
        RoomJoined j;
        j.created = created;
        j.local_actor = 1;
        j.room.name = "Rooftop";
        j.room.members = {MemberInfo{1, "a", {}}};
        j.room.master = 1;
        f.send(p, j);
        f.send(p, RejoinSecret{"s3cret"});
    }

    // A client in the fake lobby's lobby.
    Peer& lobby_client(eng::ClientSettings s) {
        Peer& p = add_client("a", std::move(s));
        EXPECT_TRUE(p->join_lobby());
        EXPECT_TRUE(pump_until([&] { return p->in_lobby(); }));
        return p;
    }
    Peer& lobby_client() { return lobby_client(settings()); }

    // The client's request reached the room loop through a completed hand-over.
    void hand_over_into_room(Peer& a) {
        ASSERT_TRUE(a->create_room("Rooftop", {}));
        ASSERT_TRUE(pump_until([&] { return a->in_room(); }));
    }

    std::unique_ptr<FakeLoop> lobby_, rooms_;
    std::optional<ClientMessage> granted_;
    bool refuse_tickets_ = false;
    bool lobby_elsewhere_ = false;
};

TEST_F(HandoverClient, TheGameSeesTheRoomAndNoDisconnect) {
    Peer& a = lobby_client();
    hand_over_into_room(a);
    const std::vector<std::string> heard_by_game = {"connected", "joined_lobby", "left_lobby",
                                                    "created_room", "joined_room"};
    EXPECT_EQ(a.heard->events, heard_by_game);
    EXPECT_EQ(a->state(), eng::ClientState::InRoom);
    EXPECT_EQ(a->current_room().name, "Rooftop");
    EXPECT_EQ(a->loop_port(), rooms_->port());
    // The old loop got the request and then only a goodbye.
    ASSERT_TRUE(pump_until([&] { return lobby_->heard("goodbye"); }));
    const std::vector<std::string> lobby_heard = {"Hello:a/1", "JoinLobby", "CreateRoom",
                                                  "goodbye"};
    EXPECT_EQ(lobby_->said, lobby_heard);
    // The new one: the same hello, then the ticket.
    const std::vector<std::string> rooms_heard = {"Hello:a/1",
                                                  std::string("ClaimTicket:") + kTicket};
    EXPECT_EQ(rooms_->said, rooms_heard);
    // The clock follows the new connection's server (5000 s there, 100 s at the lobby).
    EXPECT_GT(a->network_time(), 4000);
}

TEST_F(HandoverClient, WhatTheGameSendsDuringTheMoveFollowsTheClaimUnderTheOldName) {
    rooms_->mute = true;  // holds the move half-way until the test lets it finish
    Peer& a = lobby_client();
    ASSERT_TRUE(a->create_room("Rooftop", {}));
    ASSERT_TRUE(pump_until([&] { return a->handing_over(); }));
    // To the game the client is still connected and waiting for its room.
    EXPECT_TRUE(a->connected());
    EXPECT_EQ(a->state(), eng::ClientState::JoiningRoom);
    a->set_nickname("b2");
    pump_for(0.2);
    // Nothing of it went to the old loop.
    EXPECT_FALSE(lobby_->heard("SetNickname:b2"));

    rooms_->mute = false;
    ASSERT_TRUE(pump_until([&] { return a->in_room() && rooms_->heard("SetNickname:b2"); }));
    // The ticket was issued to "a": the hello says so, the new name follows the claim.
    const std::vector<std::string> rooms_heard = {
        "Hello:a/1", std::string("ClaimTicket:") + kTicket, "SetNickname:b2"};
    EXPECT_EQ(rooms_->said, rooms_heard);
    EXPECT_FALSE(a->handing_over());
    EXPECT_EQ(a.heard->count("connected"), 1);
    EXPECT_FALSE(a.heard->heard("disconnected:connection lost"));
}

struct DeadEnd {
    const char* what;
    bool transport;  // the target's ENet answers, but no welcome comes
};

TEST_F(HandoverClient, ATargetThatNeverWelcomesFailsTheRequestAndDisconnects) {
    for (const DeadEnd& c :
         {DeadEnd{"nobody at the port", false}, DeadEnd{"connected, never welcomed", true}}) {
        SCOPED_TRACE(c.what);
        rooms_->mute = !c.transport;
        rooms_->welcome = false;
        Peer& a = lobby_client();
        ASSERT_TRUE(a->create_room("Rooftop", {}));
        ASSERT_TRUE(pump_until([&] { return a.heard->heard("disconnected:connection lost"); }));
        const std::vector<std::string> heard_by_game = {"connected", "joined_lobby",
                                                        "create_failed", "left_lobby",
                                                        "disconnected:connection lost"};
        EXPECT_EQ(a.heard->events, heard_by_game);
        EXPECT_FALSE(a->connected());
        EXPECT_FALSE(a->in_room());
        EXPECT_EQ(a->state(), eng::ClientState::Disconnected);
        peers_.clear();
    }
}

struct Refusal {
    const char* request;
    std::function<bool(eng::RoomClient&)> ask;
    bool from_lobby;     // asked while in the lobby
    const char* failed;  // what the game hears
};

TEST_F(HandoverClient, ARefusedTicketIsTheFailureOfTheRequestThatWasHandedOver) {
    refuse_tickets_ = true;
    const std::vector<Refusal> cases = {
        {"create", [](eng::RoomClient& c) { return c.create_room("Rooftop", {}); }, true,
         "create_failed"},
        {"join", [](eng::RoomClient& c) { return c.join_room("Rooftop"); }, true, "join_failed"},
        {"join random", [](eng::RoomClient& c) { return c.join_random_room(); }, true,
         "join_random_failed"},
        {"lobby", [](eng::RoomClient& c) { return c.join_lobby(); }, false,
         "request_failed:JoinLobby"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.request);
        lobby_elsewhere_ = !c.from_lobby;
        Peer& a = c.from_lobby ? lobby_client() : add_client("a");
        ASSERT_TRUE(c.ask(*a.client));
        ASSERT_TRUE(pump_until([&] { return a.heard->heard(c.failed); }));
        EXPECT_EQ(a.heard->last_fail_code, static_cast<int>(ErrorCode::BadTicket));
        // The connection to the new loop stays; the old lobby place is gone.
        pump_for(0.2);
        EXPECT_TRUE(a->connected());
        EXPECT_FALSE(a->handing_over());
        EXPECT_FALSE(a->in_lobby());
        EXPECT_EQ(a->state(), eng::ClientState::Connected);
        EXPECT_EQ(a.heard->count("left_lobby"), c.from_lobby ? 1 : 0);
        EXPECT_EQ(a.heard->count("connected"), 1);
        for (const std::string& e : a.heard->events) EXPECT_NE(e.rfind("disconnected", 0), 0u) << e;
        peers_.clear();
    }
}

struct Drop {
    const char* how;
    bool automatic;  // the client reconnects by itself; else the game connects again
};

TEST_F(HandoverClient, ADropAfterTheMoveReconnectsToTheNewLoopAndTakesThePlaceBack) {
    for (const Drop& c :
         {Drop{"reconnecting by itself", true}, Drop{"the game's connect", false}}) {
        SCOPED_TRACE(c.how);
        const int lobby_connects = lobby_->connects;
        const int room_connects = rooms_->connects;
        eng::ClientSettings s = settings();
        s.reconnect = c.automatic;
        Peer& a = lobby_client(s);
        hand_over_into_room(a);
        ASSERT_TRUE(pump_until([&] { return rooms_->connects == room_connects + 1; }));
        if (c.automatic) {
            rooms_->cut(rooms_->last_peer);
        } else {
            a->drop_connection();
        }
        ASSERT_TRUE(pump_until([&] { return a.heard->heard("disconnected:connection lost"); }));
        if (!c.automatic) ASSERT_TRUE(a->connect());
        ASSERT_TRUE(pump_until([&] { return a->in_room(); }));
        EXPECT_EQ(rooms_->connects, room_connects + 2);
        EXPECT_TRUE(rooms_->heard("Rejoin:Rooftop"));
        // The lobby never saw the client again.
        EXPECT_EQ(lobby_->connects, lobby_connects + 1);
        EXPECT_EQ(a->loop_port(), rooms_->port());
        peers_.clear();
        rooms_->said.clear();
    }
}

TEST_F(HandoverClient, LeavingOnlinePlayAndComingBackStartsAtTheConfiguredServer) {
    Peer& a = lobby_client();
    hand_over_into_room(a);
    a->disconnect();
    ASSERT_TRUE(pump_until([&] { return a->state() == eng::ClientState::Disconnected; }));
    ASSERT_TRUE(a->connect());
    ASSERT_TRUE(pump_until([&] { return a->connected(); }));
    EXPECT_EQ(lobby_->connects, 2);
    EXPECT_EQ(rooms_->connects, 1);
    EXPECT_EQ(a->loop_port(), lobby_->port());
}

}  // namespace
}  // namespace nettest
