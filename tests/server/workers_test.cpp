// A server with a lobby loop and worker loops over real loopback sockets, spoken to by
// bare connections that do by hand what the game's client does on a hand-over.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/codec.h"
#include "raw_peer.h"
#include "server/local_room_directory.h"
#include "server/server_process.h"

namespace nettest {
namespace {

using namespace eng::wire;

// A bare connection that reads what it gets as server messages.
struct Wire {
    std::unique_ptr<RawPeer> peer;

    // Connects to `port` and says hello; false when no welcome came.
    bool open(uint16_t port, const std::string& nick) {
        peer = std::make_unique<RawPeer>(port);
        if (!peer->wait_connected()) return false;
        say(Hello{kProtocolVersion, "1", nick});
        return wait<Welcome>().has_value();
    }
    template <class M>
    void say(const M& m) {
        peer->send(encode(m));
    }
    template <class M>
    std::vector<M> all() const {
        std::vector<M> out;
        for (const auto& bytes : peer->received)
            if (auto m = decode_server_message(bytes))
                if (auto* x = std::get_if<M>(&*m)) out.push_back(*x);
        return out;
    }
    // The `n`th message of type M (counting from 1), waiting for it.
    template <class M>
    std::optional<M> wait(size_t n = 1) {
        if (!peer->service_until([&] { return all<M>().size() >= n; })) return std::nullopt;
        return all<M>()[n - 1];
    }
};

class Workers : public ::testing::Test {
  protected:
    void SetUp() override {
        srv::ServerConfig c;
        c.port = 0;
        c.workers = 2;
        c.log_level = srv::LogLevel::Error;
        c.peer_timeout_ms = 1000;
        c.reconnect_grace = 15;
        c.max_per_address = 0;
        c.lobby_interval = 0.05;
        process_ = std::make_unique<srv::ServerProcess>(c);
        std::string why;
        ASSERT_TRUE(process_->start_threads(&why)) << why;
    }
    void TearDown() override {
        wires_.clear();
        if (process_) process_->stop();
    }
    Wire& wire(uint16_t port, const std::string& nick) {
        wires_.push_back(std::make_unique<Wire>());
        EXPECT_TRUE(wires_.back()->open(port, nick)) << nick << " not welcomed on " << port;
        return *wires_.back();
    }
    // What the client does on a hand-over: a new connection where it points, the same
    // hello, the ticket. (Its goodbye to the old one does not matter here.)
    Wire& follow(Wire& from, const std::string& nick, size_t nth = 1) {
        std::optional<Handover> h = from.wait<Handover>(nth);
        EXPECT_TRUE(h) << nick << " was not handed over";
        Wire& there = wire(h ? h->port : 0, nick);
        if (h) there.say(ClaimTicket{h->ticket});
        return there;
    }
    bool is_worker_port(uint16_t port) const {
        return port == process_->worker_port(1) || port == process_->worker_port(2);
    }
    // A client that asks the lobby for `request` and goes where it is sent.
    template <class M>
    Wire& through_lobby(const std::string& nick, const M& request) {
        Wire& lobby = wire(process_->port(), nick);
        lobby.say(request);
        return follow(lobby, nick);
    }

    std::unique_ptr<srv::ServerProcess> process_;
    std::vector<std::unique_ptr<Wire>> wires_;
};

TEST_F(Workers, ARoomMadeThroughTheLobbyLivesOnAWorkerWhereOthersJoinAndPlay) {
    ASSERT_EQ(process_->worker_count(), 2);
    Wire& watcher = wire(process_->port(), "watcher");
    watcher.say(JoinLobby{});
    ASSERT_TRUE(watcher.wait<LobbyJoined>());

    Wire& lobby_a = wire(process_->port(), "a");
    lobby_a.say(CreateRoom{"Rooftop", {}});
    std::optional<Handover> h = lobby_a.wait<Handover>();
    ASSERT_TRUE(h);
    EXPECT_TRUE(is_worker_port(h->port)) << h->port;
    EXPECT_TRUE(h->host.empty());
    Wire& a = follow(lobby_a, "a");
    std::optional<RoomJoined> created = a.wait<RoomJoined>();
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->created);
    EXPECT_EQ(created->local_actor, 1);

    Wire& b = through_lobby("b", JoinRandomRoom{});
    Wire& c = through_lobby("c", JoinRoom{"Rooftop"});
    std::optional<RoomJoined> b_in = b.wait<RoomJoined>();
    std::optional<RoomJoined> c_in = c.wait<RoomJoined>();
    ASSERT_TRUE(b_in && c_in);
    EXPECT_EQ(b_in->room.name, "Rooftop");
    EXPECT_EQ(c_in->room.name, "Rooftop");
    EXPECT_EQ(c_in->room.members.size(), 3u) << "the same room, not a namesake on another loop";
    ASSERT_TRUE(a.wait<PlayerJoined>(2));

    b.say(Rpc{7, "Tug", Target::Others, {int32_t{1}}});
    std::optional<RpcEvent> heard = a.wait<RpcEvent>();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->sender, b_in->local_actor);
    EXPECT_TRUE(c.wait<RpcEvent>());

    // The lobby lists the room that lives on the worker, with its players.
    ASSERT_TRUE(watcher.peer->service_until([&] {
        for (const RoomList& l : watcher.all<RoomList>())
            for (const RoomListEntry& e : l.entries)
                if (e.name == "Rooftop" && !e.removed && e.player_count == 3) return true;
        return false;
    })) << "the lobby never listed the worker's room with its three players";

    // Back to the lobby from the worker: a hand-over to the lobby's port.
    c.say(LeaveRoom{});
    ASSERT_TRUE(c.wait<RoomLeft>());
    c.say(JoinLobby{});
    std::optional<Handover> home = c.wait<Handover>();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->port, process_->port());
    Wire& c_lobby = follow(c, "c");
    EXPECT_TRUE(c_lobby.wait<LobbyJoined>());
}

TEST_F(Workers, ForgedReusedAndOtherWorkersTicketsAreRefusedAndTheConnectionStays) {
    Wire& owner = through_lobby("owner", CreateRoom{"Rooftop", {}});
    ASSERT_TRUE(owner.wait<RoomJoined>());

    Wire& asker = wire(process_->port(), "b");
    asker.say(JoinRoom{"Rooftop"});
    std::optional<Handover> h = asker.wait<Handover>();
    ASSERT_TRUE(h);
    const uint16_t other =
        h->port == process_->worker_port(1) ? process_->worker_port(2) : process_->worker_port(1);

    // In this order: the ticket's own use comes between its misuses.
    Wire& forger = wire(h->port, "b");
    forger.say(ClaimTicket{"0123456789abcdef0123456789abcdef"});
    std::optional<OpFailed> f = forger.wait<OpFailed>();
    ASSERT_TRUE(f) << "a forged ticket";
    EXPECT_EQ(f->code, ErrorCode::BadTicket);
    EXPECT_EQ(f->request, static_cast<uint8_t>(Op::ClaimTicket));

    Wire& elsewhere = wire(other, "b");
    elsewhere.say(ClaimTicket{h->ticket});
    f = elsewhere.wait<OpFailed>();
    ASSERT_TRUE(f) << "another worker's ticket";
    EXPECT_EQ(f->code, ErrorCode::BadTicket);

    // Tried elsewhere, it is spent; a fresh one works once and only once.
    asker.say(JoinRoom{"Rooftop"});
    std::optional<Handover> fresh = asker.wait<Handover>(2);
    ASSERT_TRUE(fresh);
    Wire& first = wire(fresh->port, "b");
    first.say(ClaimTicket{fresh->ticket});
    EXPECT_TRUE(first.wait<RoomJoined>());
    Wire& again = wire(fresh->port, "b");
    again.say(ClaimTicket{fresh->ticket});
    f = again.wait<OpFailed>();
    ASSERT_TRUE(f) << "a reused ticket";
    EXPECT_EQ(f->code, ErrorCode::BadTicket);
    EXPECT_TRUE(again.all<RoomJoined>().empty());

    // None of them lost its connection: the forger still gets answers.
    forger.say(Ping{1.0});
    EXPECT_TRUE(forger.wait<Pong>());
    EXPECT_EQ(forger.peer->close_code, 0u);
}

TEST_F(Workers, ADroppedPlayerTakesItsPlaceBackAtTheWorker) {
    Wire& lobby_a = wire(process_->port(), "a");
    lobby_a.say(CreateRoom{"Rooftop", {}});
    std::optional<Handover> where = lobby_a.wait<Handover>();
    ASSERT_TRUE(where);
    Wire& a = follow(lobby_a, "a");
    ASSERT_TRUE(a.wait<RoomJoined>());
    std::optional<RejoinSecret> secret = a.wait<RejoinSecret>();
    ASSERT_TRUE(secret);
    Wire& b = through_lobby("b", JoinRoom{"Rooftop"});
    ASSERT_TRUE(b.wait<RoomJoined>());

    // a's connection dies without a goodbye; b sees it go quiet.
    a.peer.reset();
    ASSERT_TRUE(b.peer->service_until([&] {
        for (const PlayerActivity& p : b.all<PlayerActivity>())
            if (p.actor == 1 && !p.active) return true;
        return false;
    }));
    // It comes back to the worker it was last on, not to the lobby.
    Wire& back = wire(where->port, "a");
    back.say(Rejoin{"Rooftop", 1, secret->secret});
    std::optional<RoomJoined> again = back.wait<RoomJoined>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->local_actor, 1);
    EXPECT_EQ(again->room.members.size(), 2u);
    EXPECT_TRUE(b.peer->service_until([&] {
        for (const PlayerActivity& p : b.all<PlayerActivity>())
            if (p.actor == 1 && p.active) return true;
        return false;
    }));
    EXPECT_TRUE(b.all<PlayerLeft>().empty());
}

TEST_F(Workers, StoppingClosesEveryLoopsClientsWithAReason) {
    Wire& in_room = through_lobby("a", CreateRoom{"Rooftop", {}});
    ASSERT_TRUE(in_room.wait<RoomJoined>());
    Wire& in_lobby = wire(process_->port(), "b");
    in_lobby.say(JoinLobby{});
    ASSERT_TRUE(in_lobby.wait<LobbyJoined>());
    // The loops wait a moment for their clients' acknowledgements: both are serviced
    // meanwhile, as real clients would be.
    std::thread stopping([&] { process_->stop(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until &&
           (in_room.peer->close_code == 0 || in_lobby.peer->close_code == 0)) {
        in_room.peer->service_for(0.005);
        in_lobby.peer->service_for(0.005);
    }
    stopping.join();
    for (Wire* w : {&in_room, &in_lobby})
        EXPECT_EQ(w->peer->close_code,
                  kCloseCodeBase + static_cast<uint32_t>(ErrorCode::ServerShutdown));
}

TEST(LoopClock, ALoopCountsNetworkTimeFromTheClockItIsGiven) {
    // The loops of one server share the moment network time counts from; a loop given
    // one an hour back tells its clients an hour and more.
    srv::ServerConfig c;
    c.port = 0;
    c.log_level = srv::LogLevel::Error;
    srv::LoopSetup setup;
    setup.clock_start =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() -
        3600;
    srv::RoomServer loop(c, nullptr, nullptr, std::move(setup));
    std::string why;
    ASSERT_TRUE(loop.start_thread(&why)) << why;
    Wire w;
    ASSERT_TRUE(w.open(loop.port(), "a"));
    std::optional<Welcome> welcome = w.wait<Welcome>();
    ASSERT_TRUE(welcome);
    EXPECT_GE(welcome->server_time, 3600);
    w.peer.reset();
    loop.stop();
}

TEST(ServerProcessSetup, EachLoopHasADirectoryFromTheFactoryAndWorkersAnnounceThemselves) {
    auto store = srv::LocalRoomDirectory::make_store();
    int made = 0;
    srv::ServerConfig c;
    c.port = 0;
    c.workers = 3;
    c.server_id = "roof";
    c.public_host = "kites.lan";
    c.log_level = srv::LogLevel::Error;
    srv::ServerProcess process(c, [&] {
        ++made;
        return std::make_unique<srv::LocalRoomDirectory>(store);
    });
    std::string why;
    ASSERT_TRUE(process.open(&why)) << why;
    EXPECT_EQ(made, 4) << "one directory per loop: the lobby and three workers";
    srv::LocalRoomDirectory view(store);
    ASSERT_EQ(view.hosts().size(), 3u) << "the workers, and only they, run rooms";
    for (int i = 1; i <= 3; ++i) {
        std::optional<srv::RoomHost> h = view.host("roof/" + std::to_string(i));
        ASSERT_TRUE(h) << i;
        EXPECT_EQ(h->host, "kites.lan");
        EXPECT_EQ(h->port, process.worker_port(i));
        EXPECT_NE(h->port, process.port());
    }
    process.stop();
    EXPECT_TRUE(view.hosts().empty()) << "stopped workers are out of the directory";

    // Ports past the last one are refused before anything listens.
    c.port = 65534;
    srv::ServerProcess too_high(c);
    EXPECT_FALSE(too_high.open(&why));
    EXPECT_NE(why.find("65537"), std::string::npos) << why;
}

}  // namespace
}  // namespace nettest
