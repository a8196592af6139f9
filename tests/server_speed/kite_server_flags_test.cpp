// kite-server itself, run with each of its speed-ups off and on: whichever are in
// force, pairs of players in their rooms get every call and every pose of their
// partner, in order, and the server stops cleanly. The block pool can only be chosen
// before a process's first ENet allocation, so every case is a process of its own.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/net/network_view.h"
#include "server/loopback_fixture.h"

extern char** environ;

namespace nettest {
namespace {

using eng::RpcArg;
using eng::RpcTarget;

struct Speedups {
    const char* name;
    std::vector<std::string> flags;
    const char* summary;  // the server's line on what is in force
    bool batched;
};
void PrintTo(const Speedups& s, std::ostream* out) {
    *out << s.name;
}

const Speedups kCases[] = {
    {"AllOff",
     {"--batch-io", "off", "--block-pool", "off", "--fit-slots", "off"},
     "speed-ups: batch-io off, block-pool off, fit-slots off",
     false},
    {"BatchIoAlone",
     {"--block-pool", "off", "--fit-slots", "off"},
     "speed-ups: batch-io on, block-pool off, fit-slots off",
     true},
    {"BlockPoolAlone",
     {"--batch-io", "off", "--fit-slots", "off"},
     "speed-ups: batch-io off, block-pool on, fit-slots off",
     false},
    {"FitSlotsAlone",
     {"--batch-io=off", "--block-pool=off"},
     "speed-ups: batch-io off, block-pool off, fit-slots on",
     false},
    {"AllOnByDefault", {}, "speed-ups: batch-io on, block-pool on, fit-slots on", true},
};

constexpr int kRooms = 4;
constexpr int kCalls = 40;
constexpr int kPoses = 20;

// Runs kite-server on a free loopback port; the test's clients play against it.
class KiteServerFlags : public Loopback, public ::testing::WithParamInterface<Speedups> {
  protected:
    void SetUp() override {
        int pipe_fds[2];
        ASSERT_EQ(pipe(pipe_fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
        posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
        // Summaries often: the batched socket's own line shows whether it is in use.
        std::vector<std::string> args = {KITE_SERVER_EXE, "--port",           "0",  "--log-level",
                                         "info",          "--stats-interval", "0.2"};
        args.insert(args.end(), GetParam().flags.begin(), GetParam().flags.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&pid_, KITE_SERVER_EXE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipe_fds[1]);
        log_fd_ = pipe_fds[0];
        ASSERT_EQ(spawned, 0) << "cannot start " << KITE_SERVER_EXE;
        ASSERT_TRUE(read_log_until(GetParam().summary, 10)) << log_;
        const std::string marker = "listening on 127.0.0.1:";
        const size_t at = log_.find(marker);
        ASSERT_NE(at, std::string::npos) << log_;
        port_ = static_cast<uint16_t>(std::stoi(log_.substr(at + marker.size())));
    }

    void TearDown() override {
        Loopback::TearDown();
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            read_log_until("\x01", 10);  // to its end: the server closes the pipe on exit
            waitpid(pid_, &status_, 0);
        }
        if (log_fd_ >= 0) close(log_fd_);
    }

    // Reads the server's log until it holds `text`; false at the log's end or deadline.
    bool read_log_until(const std::string& text, double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (log_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  until - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return false;
            pollfd p{log_fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(log_fd_, buffer, sizeof buffer);
            if (n <= 0) return false;
            log_.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    pid_t pid_ = -1;
    int log_fd_ = -1;
    int status_ = -1;
    std::string log_;
};

TEST_P(KiteServerFlags, PairsInTheirRoomsGetEveryCallAndPoseOfTheirPartner) {
    // Two players a room; each owns a kite whose poses its partner follows.
    std::vector<std::pair<Peer*, Peer*>> pairs;
    for (int r = 0; r < kRooms; ++r) {
        const std::string room = "Rooftop" + std::to_string(r);
        Peer& a = add_client("a" + std::to_string(r));
        create(a, room);
        Peer& b = add_client("b" + std::to_string(r));
        join(b, room);
        pairs.emplace_back(&a, &b);
    }
    std::vector<Peer*> everyone;
    for (auto& [a, b] : pairs) everyone.insert(everyone.end(), {a, b});
    ASSERT_TRUE(all_see(everyone, 2));
    std::deque<eng::NetworkView> kites;  // views stay put: they cannot be copied
    for (Peer* p : everyone) {
        (*p)->instantiate("Kite", {}, eng::Quat::identity());
        kites.emplace_back();
        kites.back().view_id = p->world->spawns.at(0).view_id;
    }
    ASSERT_TRUE(pump_until([&] {
        for (Peer* p : everyone)
            if (p->world->spawns.size() != 2) return false;
        return true;
    }));

    // Calls and poses go out a few per flush, as a match's frames send them.
    eng::NetworkView controller;
    controller.view_id = 7;
    for (int i = 0; i < kCalls; ++i) {
        for (size_t k = 0; k < everyone.size(); ++k) {
            Peer& p = *everyone[k];
            p->rpc(controller, "SendKhech_Dhil_Data", RpcTarget::Others, {RpcArg::of(i)});
            if (i < kPoses)
                p->send_pose(kites[k], {static_cast<float>(i), 0, 0}, eng::Quat::identity());
        }
        pump_for(0.01);
    }
    ASSERT_TRUE(pump_until([&] {
        for (Peer* p : everyone)
            if (p->world->count_calls("SendKhech_Dhil_Data") < kCalls ||
                p->world->poses.size() < static_cast<size_t>(kPoses))
                return false;
        return true;
    })) << "calls or poses lost";
    pump_for(0.1);  // nothing arrives twice either
    for (size_t k = 0; k < everyone.size(); ++k) {
        const WorldLog& got = *everyone[k]->world;
        const int partner_actor = k % 2 == 0 ? 2 : 1;
        const int partner_kite = kites[k % 2 == 0 ? k + 1 : k - 1].view_id;
        ASSERT_EQ(got.count_calls("SendKhech_Dhil_Data"), kCalls) << "player " << k;
        for (int i = 0; i < kCalls; ++i) {
            EXPECT_EQ(got.calls[static_cast<size_t>(i)].args.at(0), RpcArg::of(i)) << k;
            EXPECT_EQ(got.calls[static_cast<size_t>(i)].sender, partner_actor) << k;
        }
        ASSERT_EQ(got.poses.size(), static_cast<size_t>(kPoses)) << "player " << k;
        for (int i = 0; i < kPoses; ++i) {
            EXPECT_EQ(got.poses[static_cast<size_t>(i)].first, partner_kite) << k;
            EXPECT_FLOAT_EQ(got.poses[static_cast<size_t>(i)].second.position.x,
                            static_cast<float>(i))
                << k;
        }
    }

    peers_.clear();
    kill(pid_, SIGTERM);
    ASSERT_TRUE(read_log_until("stopped", 10)) << log_;
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    EXPECT_TRUE(WIFEXITED(status_) && WEXITSTATUS(status_) == 0) << log_;
    // The batched socket adds its own traffic to every summary; ENet's I/O has none.
    EXPECT_NE(log_.find("relayed"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("stats: datagrams in") != std::string::npos, GetParam().batched) << log_;
}

INSTANTIATE_TEST_SUITE_P(Speedups, KiteServerFlags, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Speedups>& each) {
                             return std::string(each.param.name);
                         });

}  // namespace
}  // namespace nettest
