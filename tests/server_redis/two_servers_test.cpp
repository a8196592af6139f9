// Two room servers sharing one lobby through one redis-server, played by the game's own
// room client: a player on either server finds the rooms of both, is handed to the
// server whose worker runs the room, and a server that dies without a word (kill -9)
// leaves the other's lobby with none of its rooms.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/net/network_view.h"
#include "redis_server_process.h"
#include "redis_test_support.h"
#include "server/loopback_fixture.h"
#include "server/redis/redis_room_directory.h"
#include "server/server_process.h"

extern char** environ;

namespace nettest {
namespace {

using eng::RpcArg;
using eng::RpcTarget;
using srv::testing::RedisServerProcess;

bool lists(Peer& p, const std::string& room) {
    for (const eng::RoomInfo& r : p->room_list())
        if (r.name == room) return true;
    return false;
}

class TwoServers : public Loopback {
  protected:
    void SetUp() override {
        if (RedisServerProcess::program().empty()) GTEST_SKIP() << srv::testing::kNoRedis;
        std::string error;
        ASSERT_TRUE(redis_.start(&error)) << error;
        view_.view_id = 7;
    }
    void TearDown() override {
        peers_.clear();
        for (auto& s : servers_) s->stop();
        servers_.clear();
    }

    // A server process of one worker loop on the test's Redis; its lobby port.
    uint16_t start_server(const std::string& id) {
        srv::ServerConfig c = test_config();
        c.workers = 1;
        c.server_id = id;
        c.redis = redis_.url();
        const std::string url = redis_.url();
        servers_.push_back(std::make_unique<srv::ServerProcess>(
            c, [url, id]() -> std::unique_ptr<srv::RoomDirectory> {
                std::string why;
                auto d = srv::make_redis_directory(url, id, &why);
                EXPECT_TRUE(d) << why;
                return d;
            }));
        std::string why;
        EXPECT_TRUE(servers_.back()->start_threads(&why)) << why;
        return servers_.back()->port();
    }

    eng::ClientSettings on(uint16_t port) const {
        eng::ClientSettings s = settings();
        s.port = port;
        return s;
    }

    RedisServerProcess redis_;
    std::vector<std::unique_ptr<srv::ServerProcess>> servers_;
    eng::NetworkView view_;
};

TEST_F(TwoServers, MatchmakingPairsPlayersOfBothServersInOneRoomWithItsTrafficFlowing) {
    const uint16_t first = start_server("east");
    const uint16_t second = start_server("west");
    Peer& a = add_client("Asif", on(first));
    Peer& b = add_client("Bilal", on(second));
    Peer& c = add_client("Chand", on(second));

    // Nobody waits yet: the first player's join-random fails and he opens a room.
    ASSERT_TRUE(a->join_random_room());
    ASSERT_TRUE(pump_until([&] { return a.heard->heard("join_random_failed"); }));
    eng::RoomOptions o;
    o.max_players = 3;
    create(a, "Room 4821", o);

    // A player on the other server watching its lobby sees the room of the first.
    ASSERT_TRUE(c->join_lobby());
    ASSERT_TRUE(pump_until([&] { return lists(c, "Room 4821"); }))
        << "the second server's lobby lists the first server's room";

    // The next player, on the other server, is matched into it.
    ASSERT_TRUE(b->join_random_room());
    ASSERT_TRUE(pump_until([&] { return b->in_room(); })) << "matched across the servers";
    EXPECT_EQ(b->current_room().name, "Room 4821");
    ASSERT_TRUE(all_see({&a, &b}, 2));
    EXPECT_EQ(b->loop_port(), servers_[0]->worker_port(1)) << "handed to the room's worker";
    EXPECT_FALSE(b.heard->heard("disconnected:connection lost"));

    b->rpc(view_, "Kite_Dhil", RpcTarget::Others, {RpcArg::of(3)});
    a->rpc(view_, "Kite_Khech", RpcTarget::Others, {RpcArg::of(4)});
    ASSERT_TRUE(pump_until([&] {
        return a.world->count_calls("Kite_Dhil") == 1 && b.world->count_calls("Kite_Khech") == 1;
    })) << "calls flow both ways in the shared room";

    // A room name is one name for both servers.
    Peer& d = add_client("Dania", on(second));
    ASSERT_TRUE(d->create_room("Room 4821", {}));
    ASSERT_TRUE(pump_until([&] { return d.heard->heard("create_failed"); }))
        << "the second server refuses a name the first one holds";
}

// kite-server as a process of its own, so that it can die without a word.
class ServerProgram {
  public:
    ~ServerProgram() { kill(); }
    // Starts it on free ports with `args`; its lobby port, or 0.
    uint16_t start(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        args.insert(args.begin(), KITE_SERVER_EXE);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&pid_, KITE_SERVER_EXE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            ::close(fds[0]);
            pid_ = -1;
            return 0;
        }
        err_ = fds[0];
        // The lobby's line names the port clients connect to.
        const std::string mark = "lobby on port ";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{err_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[512];
            const ssize_t n = read(err_, buf, sizeof buf);
            if (n <= 0) break;
            log_.append(buf, static_cast<size_t>(n));
            const size_t at = log_.find(mark);
            if (at != std::string::npos && log_.find(',', at) != std::string::npos)
                return static_cast<uint16_t>(std::stoi(log_.substr(at + mark.size())));
        }
        return 0;
    }
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (err_ >= 0) {
            ::close(err_);
            err_ = -1;
        }
    }
    const std::string& log() const { return log_; }

  private:
    pid_t pid_ = -1;
    int err_ = -1;
    std::string log_;
};

TEST_F(TwoServers, AServerKilledWithoutAWordLeavesTheOtherLobbyWithNoneOfItsRooms) {
    ServerProgram doomed;
    const uint16_t first = doomed.start(
        {"--port", "0", "--workers", "1", "--redis", redis_.url(), "--max-per-address", "0"});
    ASSERT_GT(first, 0) << doomed.log();
    const uint16_t second = start_server("survivor");

    Peer& a = add_client("Asif", on(first));
    eng::RoomOptions o;
    o.max_players = 4;
    create(a, "Room 7310", o);
    Peer& w = add_client("Wasim", on(second));
    ASSERT_TRUE(w->join_lobby());
    ASSERT_TRUE(pump_until([&] { return lists(w, "Room 7310"); }));

    doomed.kill();
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(pump_until([&] { return !lists(w, "Room 7310"); }, 15))
        << "the dead server's room stays listed";
    const double gone =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
    std::printf("the dead server's room left the other lobby %.2f s after the kill\n", gone);

    // Its name is free again on the living server.
    Peer& b = add_client("Bilal", on(second));
    create(b, "Room 7310", o);
    EXPECT_EQ(b->current_room().name, "Room 7310");
}

}  // namespace
}  // namespace nettest
