// What the transport does about clients that attack it rather than play: messages past
// the bound, fragments that never make a message, handshakes that never end, one
// address taking every slot, a client that never reads.
#include <string>
#include <vector>

#include "loopback_fixture.h"
#include "platform/net/network_view.h"
#include "protocol/codec.h"
#include "raw_peer.h"

namespace nettest {
namespace {

using eng::wire::ErrorCode;

uint32_t close_code(ErrorCode c) {
    return eng::wire::kCloseCodeBase + static_cast<uint32_t>(c);
}

std::vector<uint8_t> hello(const std::string& nick) {
    return eng::wire::encode(eng::wire::Hello{eng::wire::kProtocolVersion, "1", nick});
}

class HostileClients : public Loopback {
  protected:
    void SetUp() override {}
    void restart(srv::ServerConfig c) {
        if (server_) server_->stop();
        start_server(c);
    }
};

TEST_F(HostileClients, AMessagePastTheBoundClosesItsSenderWithAReason) {
    restart(test_config());
    Peer& a = add_client("a");
    create(a, "Legends");
    const size_t sizes[] = {5000, 70 * 1024, 1024 * 1024};
    for (size_t size : sizes) {
        RawPeer raw(port_);
        ASSERT_TRUE(raw.wait_connected());
        raw.send(hello("big"));
        raw.service_for(0.1);
        raw.send(std::vector<uint8_t>(size, 0x0C));
        ASSERT_TRUE(raw.wait_closed()) << size << " bytes: the connection must be closed";
        EXPECT_EQ(raw.close_code, close_code(ErrorCode::Malformed)) << size << " bytes";
    }
    EXPECT_TRUE(a->connected());
}

TEST_F(HostileClients, FragmentsBeforeTheWelcomeAreNotKept) {
    srv::ServerConfig c = test_config();
    c.hello_timeout = 0.5;
    restart(c);
    RawPeer raw(port_);
    ASSERT_TRUE(raw.wait_connected());
    // Messages long enough to travel in fragments, before any hello: had the server
    // assembled them it would have closed the connection as malformed at once.
    for (int i = 0; i < 20; ++i) raw.send(std::vector<uint8_t>(3000, 0x07));
    ASSERT_TRUE(raw.wait_closed());
    EXPECT_EQ(raw.close_code, close_code(ErrorCode::NotWelcomed))
        << "dropped unread, then closed at the handshake deadline";
    server_->stop();
    EXPECT_GT(server_->screen().stats().fragments_dropped, 0u);
    EXPECT_EQ(server_->service().stats().malformed, 0u);
}

TEST_F(HostileClients, OneAddressHoldsOnlyItsShareOfConnections) {
    srv::ServerConfig c = test_config();
    c.max_per_address = 3;
    c.peer_timeout_ms = 20000;  // the held connections are not serviced while others try
    restart(c);
    std::vector<std::unique_ptr<RawPeer>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawPeer>(port_, "127.0.0.1"));
        ASSERT_TRUE(held.back()->wait_connected()) << i;
    }
    RawPeer fourth(port_, "127.0.0.1");
    EXPECT_FALSE(fourth.wait_connected(1.5)) << "over the cap of its address";
    RawPeer elsewhere(port_, "127.0.0.2");
    EXPECT_TRUE(elsewhere.wait_connected());
}

TEST_F(HostileClients, TheReservedSlotsGoToAddressesWithFewConnections) {
    srv::ServerConfig c = test_config();
    c.max_clients = 8;
    c.max_per_address = 0;
    c.reserved_percent = 50;  // four slots
    c.few_per_address = 1;
    c.peer_timeout_ms = 20000;
    restart(c);
    std::vector<std::unique_ptr<RawPeer>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawPeer>(port_, "127.0.0.1"));
        ASSERT_TRUE(held.back()->wait_connected()) << i;
    }
    RawPeer greedy(port_, "127.0.0.1");
    EXPECT_FALSE(greedy.wait_connected(1.5)) << "the rest is kept for others";
    RawPeer newcomer(port_, "127.0.0.5");
    EXPECT_TRUE(newcomer.wait_connected());
    RawPeer newcomers_second(port_, "127.0.0.5");
    EXPECT_FALSE(newcomers_second.wait_connected(1.5));
}

TEST_F(HostileClients, HalfOpenHandshakesGiveTheirSlotsBack) {
    srv::ServerConfig c = test_config();
    c.max_clients = 4;
    c.max_per_address = 0;
    c.reserved_percent = 0;
    c.peer_timeout_ms = 60000;  // ENet's own patience would outlast the test
    restart(c);
    // Four handshakes begun and never answered: the client hosts are never serviced.
    std::vector<std::unique_ptr<RawPeer>> half_open;
    for (int i = 0; i < 4; ++i)
        half_open.push_back(std::make_unique<RawPeer>(port_, "127.0.0." + std::to_string(11 + i)));
    Peer& p = add_unconnected(settings());
    p->set_nickname("newcomer");
    // It tries again whenever an attempt gives up, as the game's connection check does.
    EXPECT_TRUE(pump_until(
        [&] {
            if (p->state() == eng::ClientState::Disconnected) p->connect();
            return p->connected();
        },
        10))
        << "every slot stayed held";
    server_->stop();
    // Every slot was held, so the newcomer got in through a handshake given back; the
    // others may be given back a moment after it got in, before or after the stop.
    EXPECT_GE(server_->screen().stats().handshakes_reset, 1u);
}

TEST_F(HostileClients, AnAddressLeavesFewHandshakesHanging) {
    srv::ServerConfig c = test_config();
    c.max_per_address = 16;
    restart(c);
    // Six handshakes from one address, none ever answered (their hosts are never
    // serviced, so each sends its connect once).
    std::vector<std::unique_ptr<RawPeer>> half_open;
    for (int i = 0; i < 6; ++i) half_open.push_back(std::make_unique<RawPeer>(port_, "127.0.0.7"));
    // Another address is not held up by them.
    RawPeer other(port_, "127.0.0.8");
    EXPECT_TRUE(other.wait_connected());
    server_->stop();
    EXPECT_EQ(server_->screen().stats().connects_refused, 4u) << "two at a time may hang";
}

TEST_F(HostileClients, AClientThatDoesNotReadIsClosedAndTheRoomPlaysOn) {
    srv::ServerConfig c = test_config();
    c.max_queue_messages = 64;
    c.max_queue_bytes = 65536;
    restart(c);
    Peer& a = add_client("a");
    create(a, "Predator");
    Peer& b = add_client("b");
    join(b, "Predator");
    RawPeer deaf(port_);
    ASSERT_TRUE(deaf.wait_connected());
    deaf.send(hello("deaf"));
    deaf.send(eng::wire::encode(eng::wire::JoinRoom{"Predator"}));
    ASSERT_TRUE(pump_until([&] { return a.heard->heard("entered:3"); }));
    // From here on the deaf client neither reads nor acknowledges.
    eng::NetworkView v;
    v.view_id = 4;
    // In rounds the players who read keep up with.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 40; ++i)
            a->rpc(v, "SendKhech_Dhil_Data", eng::RpcTarget::Others, {eng::RpcArg::of(i)});
        const int want = (round + 1) * 40;
        ASSERT_TRUE(
            pump_until([&] { return b.world->count_calls("SendKhech_Dhil_Data") >= want; }));
    }
    ASSERT_TRUE(pump_until([&] { return a.heard->heard("left:3"); }))
        << "the server kept queueing for a client that never reads";
    EXPECT_EQ(b.world->count_calls("SendKhech_Dhil_Data"), 200);
    EXPECT_TRUE(a->connected());
    EXPECT_TRUE(b->connected());
    ASSERT_TRUE(deaf.wait_closed());
    EXPECT_EQ(deaf.close_code, close_code(ErrorCode::Backlogged));
}

}  // namespace
}  // namespace nettest
