// The connection's life: the handshake, a player who vanishes, a server that
// stops and comes back, and the embedded server of a game that finds nobody.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/embedded_server.h"
#include "loopback_fixture.h"

namespace nettest {
namespace {

using eng::ClientState;
using eng::DisconnectCause;

// A UDP port nobody listens on right now.
uint16_t free_port() {
    // The kernel chooses the port: binding to port 0 makes it assign an unused one, and
    // getsockname writes that number back into the address. The socket is closed before returning
    // so that a test can have its own server listen there, or have nobody there at all.
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    // The address holds the port in network byte order; the client settings it goes into take a
    // plain host-order number.
    return ntohs(a.sin_port);
}

using Connection = Loopback;

// A true return from connect() means only that the attempt has begun. The state stays Connecting
// until the test pumps, so the checks before pump_until see the client between the two. The same
// join_lobby() call returns false there and true after the welcome.
TEST_F(Connection, NothingIsConnectedBeforeTheWelcome) {
    Peer& p = add_unconnected(settings());
    p->set_nickname("early");
    ASSERT_TRUE(p->connect());
    EXPECT_EQ(p->state(), ClientState::Connecting);
    EXPECT_FALSE(p->connected());
    EXPECT_FALSE(p->join_lobby()) << "requests wait for the welcome";
    ASSERT_TRUE(pump_until([&] { return p->connected(); }));
    EXPECT_TRUE(p.heard->heard("connected"));
    EXPECT_TRUE(p->join_lobby());
}

TEST_F(Connection, AnotherGameVersionIsRefusedWithAReason) {
    // The fixture has already started a server, so it is stopped and replaced by one that expects
    // version "2" while the client says "1".
    server_->stop();
    srv::ServerConfig c = test_config();
    c.app_version = "2";
    start_server(c);
    Peer& p = add_unconnected(settings("1"));
    ASSERT_TRUE(p->connect());
    // Waiting for any cause at all, not for Refused, lets a wrong cause fail on the next line with
    // its value instead of running into the time limit.
    ASSERT_TRUE(pump_until([&] { return p.heard->cause != DisconnectCause::None; }));
    EXPECT_EQ(p.heard->cause, DisconnectCause::Refused);
    EXPECT_NE(p->last_error().find("version"), std::string::npos) << p->last_error();
    EXPECT_FALSE(p->connected());
    EXPECT_EQ(p->state(), ClientState::Disconnected);
}

// Actors are numbered in the order they enter the room: a is 1, b is 2 and c is 3, so "left:2" is
// the departure of b.
TEST_F(Connection, ADroppedClientIsSeenAsLeftByTheOthers) {
    Peer& a = add_client("a");
    create(a, "ClanVirus");
    Peer& b = add_client("b");
    join(b, "ClanVirus");
    Peer& c = add_client("c");
    join(c, "ClanVirus");
    ASSERT_TRUE(all_see({&a, &b, &c}, 3));
    b->drop_connection();  // no goodbye: the server notices the silence
    ASSERT_TRUE(
        pump_until([&] { return a.heard->heard("left:2") && c.heard->heard("left:2"); }, 10));
    EXPECT_EQ(a->current_room().player_count, 2);
    EXPECT_EQ(a.heard->left.back().nickname, "b");
    // The client that dropped hears of it as well: its room ends, and the cause is Lost, where a
    // server that stops gives ServerClosed.
    EXPECT_TRUE(b.heard->heard("left_room"));
    EXPECT_EQ(b.heard->cause, DisconnectCause::Lost);
}

TEST_F(Connection, ALostServerIsRetriedAndTheLobbyRejoined) {
    eng::ClientSettings s = settings();
    s.reconnect = true;
    Peer& p = add_unconnected(s);
    ASSERT_TRUE(p->connect());
    ASSERT_TRUE(pump_until([&] { return p->connected(); }));
    ASSERT_TRUE(p->join_lobby());
    ASSERT_TRUE(pump_until([&] { return p->in_lobby(); }));

    // The second server has to listen where the first one did, because the retrying client is
    // given no new address.
    const uint16_t port = port_;
    server_->stop();
    ASSERT_TRUE(pump_until([&] { return p->state() == ClientState::Reconnecting; }));
    EXPECT_EQ(p.heard->cause, DisconnectCause::ServerClosed);
    EXPECT_TRUE(p.heard->heard("left_lobby"));

    srv::ServerConfig c = test_config();
    c.port = port;
    start_server(c);
    // The test doesn't call join_lobby() again, so being in the lobby here shows that the client
    // asked for it by itself after reconnecting.
    ASSERT_TRUE(pump_until([&] { return p->in_lobby(); }, 15));
    EXPECT_EQ(p.heard->count("connected"), 2);
    EXPECT_EQ(p.heard->count("joined_lobby"), 2);
}

TEST_F(Connection, NobodyAtALocalAddressStartsAnEmbeddedServerOthersCanJoin) {
    eng::ClientSettings s = settings();
    // Nobody listens at this port, so the attempt has to run out (the short timeout keeps that
    // quick) before the client starts a server from the factory.
    s.port = free_port();
    s.embedded_server = true;
    s.local_server = embedded_server_factory();
    s.connect_timeout = 0.3;
    Peer& host = add_unconnected(s);
    host->set_nickname("host");
    ASSERT_TRUE(host->connect());
    ASSERT_TRUE(pump_until([&] { return host->connected(); }));
    EXPECT_TRUE(host->serving_embedded());
    create(host, "Brotherhood");

    // A second game on this machine, at the same address, plays there.
    eng::ClientSettings other = s;
    // Without the fallback the guest can only connect if the host's embedded server answers at
    // that port.
    other.embedded_server = false;
    Peer& guest = add_client("guest", other);
    EXPECT_FALSE(guest->serving_embedded());
    join(guest, "Brotherhood");
    EXPECT_EQ(guest->master_client().nickname, "host");
}

// The same dead address as in the embedded case, but with no server to fall back on. connect()
// still returns true, and the failure comes later through the disconnect cause.
TEST_F(Connection, NobodyAtAnAddressWithoutFallbackFailsTheAttempt) {
    eng::ClientSettings s = settings();
    s.port = free_port();
    s.connect_timeout = 0.3;
    Peer& p = add_unconnected(s);
    ASSERT_TRUE(p->connect());
    ASSERT_TRUE(pump_until([&] { return p.heard->cause != DisconnectCause::None; }));
    EXPECT_EQ(p.heard->cause, DisconnectCause::ConnectFailed);
    EXPECT_FALSE(p->serving_embedded());
    EXPECT_EQ(p->state(), ClientState::Disconnected);
}

TEST_F(Connection, ANicknameChangeReachesTheRoom) {
    Peer& a = add_client("a");
    create(a, "Sladers");
    Peer& b = add_client("b");
    join(b, "Sladers");
    a->set_nickname("Arjun");
    // Player 1 is a, who created the room.
    ASSERT_TRUE(pump_until([&] { return b->player(1).nickname == "Arjun"; }));
}

TEST_F(Connection, TwoServersCannotShareAPort) {
    srv::ServerConfig c = test_config();
    c.port = port_;
    // The fixture's own server holds this port for the whole test, so open() must return false and
    // put the reason into the string instead of throwing.
    srv::RoomServer second(c);
    std::string why;
    EXPECT_FALSE(second.open(&why));
    EXPECT_NE(why.find("cannot listen"), std::string::npos);
}

}  // namespace
}  // namespace nettest
