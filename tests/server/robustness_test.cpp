// Hostile and broken input on real sockets: the offender is closed, everyone else
// keeps being served. Plus the rate limits that keep codes from being guessed.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>

#include "loopback_fixture.h"
#include "platform/net/network_view.h"
#include "protocol/codec.h"
#include "raw_peer.h"

namespace nettest {
namespace {

using eng::wire::ErrorCode;

class Robustness : public Loopback {};

TEST_F(Robustness, GarbageOnTheSocketClosesOnlyItsSender) {
    Peer& a = add_client("a");
    create(a, "MadNess");
    Peer& b = add_client("b");
    join(b, "MadNess");

    // Not even ENet: random datagrams straight at the port.
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> junk(1 + rng() % 1400);
        for (auto& x : junk) x = static_cast<uint8_t>(rng());
        sendto(fd, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    close(fd);

    // Well-formed ENet carrying messages that are not ours, each on a new connection.
    const std::vector<std::vector<uint8_t>> bad = {
        {},                                               // empty
        {0xFF, 1, 2, 3},                                  // unknown op
        {static_cast<uint8_t>(eng::wire::Op::Hello), 1},  // truncated
        std::vector<uint8_t>(5000, 0x07),                 // longer than any request
    };
    for (const auto& bytes : bad) {
        RawPeer raw(port_);
        ASSERT_TRUE(raw.wait_connected());
        raw.send(bytes);
        ASSERT_TRUE(raw.wait_closed()) << "a bad message must close its connection";
        EXPECT_EQ(raw.close_code,
                  eng::wire::kCloseCodeBase + static_cast<uint32_t>(ErrorCode::Malformed));
    }
    // A welcomed client that then misbehaves is cut off; its room carries on.
    {
        RawPeer raw(port_);
        ASSERT_TRUE(raw.wait_connected());
        raw.send(eng::wire::encode(eng::wire::Hello{eng::wire::kProtocolVersion, "1", "troll"}));
        raw.send(eng::wire::encode(eng::wire::JoinRoom{"MadNess"}));
        auto junk = eng::wire::encode(eng::wire::Rpc{7, "x", eng::wire::Target::All, {}});
        junk.push_back(0);  // a trailing byte
        raw.send(junk);
        ASSERT_TRUE(raw.wait_closed());
    }
    ASSERT_TRUE(pump_until([&] { return a.heard->heard("left:3"); }));

    // The others are still served: a call, a new client, a new room.
    eng::NetworkView v;
    v.view_id = 9;
    a->rpc(v, "still_here", eng::RpcTarget::Others, {});
    ASSERT_TRUE(pump_until([&] { return b.world->count_calls("still_here") == 1; }));
    Peer& c = add_client("c");
    create(c, "AntiStress");
    EXPECT_TRUE(a->connected());
    EXPECT_TRUE(b->connected());
}

TEST_F(Robustness, SpeakingBeforeTheHandshakeCloses) {
    RawPeer raw(port_);
    ASSERT_TRUE(raw.wait_connected());
    raw.send(eng::wire::encode(eng::wire::JoinLobby{}));
    ASSERT_TRUE(raw.wait_closed());
    EXPECT_EQ(raw.close_code,
              eng::wire::kCloseCodeBase + static_cast<uint32_t>(ErrorCode::NotWelcomed));
}

TEST_F(Robustness, JoiningByNameIsRateLimitedSoCodesCannotBeGuessed) {
    Peer& owner = add_client("owner");
    eng::RoomOptions priv;
    priv.visible = false;
    create(owner, "5731", priv);
    Peer& guesser = add_client("guesser");
    int limited = 0, not_found = 0;
    for (int code = 1000; code < 1012; ++code) {
        guesser.heard->events.clear();
        ASSERT_TRUE(guesser->join_room(std::to_string(code)));
        ASSERT_TRUE(pump_until([&] { return guesser.heard->heard("join_failed"); }));
        if (guesser.heard->last_fail_code == static_cast<int>(ErrorCode::RateLimited)) ++limited;
        if (guesser.heard->last_fail_code == static_cast<int>(ErrorCode::RoomNotFound)) ++not_found;
    }
    // The burst (5 by default) is answered, then the limit answers.
    EXPECT_EQ(not_found, 5);
    EXPECT_EQ(limited, 7);
    // Even the right code is refused while the limit holds.
    guesser.heard->events.clear();
    ASSERT_TRUE(guesser->join_room("5731"));
    ASSERT_TRUE(pump_until([&] { return guesser.heard->heard("join_failed"); }));
    EXPECT_EQ(guesser.heard->last_fail_code, static_cast<int>(ErrorCode::RateLimited));
}

TEST_F(Robustness, AFloodIsDroppedAndTheSenderWarned) {
    Peer& a = add_client("a");
    create(a, "DeadSkull");
    Peer& b = add_client("b");
    join(b, "DeadSkull");
    eng::NetworkView v;
    v.view_id = 4;
    // Far past the burst of one client, in one go.
    for (int i = 0; i < 1000; ++i) a->rpc(v, "spam", eng::RpcTarget::Others, {eng::RpcArg::of(i)});
    pump_for(1.0);
    const int got = b.world->count_calls("spam");
    EXPECT_GT(got, 0);
    EXPECT_LT(got, 1000);
    EXPECT_NE(a->last_error().find("rate"), std::string::npos) << a->last_error();
    EXPECT_TRUE(a->connected()) << "a burst is dropped, not punished";
}

}  // namespace
}  // namespace nettest
