// The store under kill -9: a child process writes keys frame after frame, one commit
// per frame, and is killed at random moments. After every kill the file must open
// without being moved aside, hold the last frame the child reported committed (or
// the one after, committed but not yet reported), and hold all of one frame.
// KITE_CRASH_KILLS sets the number of kills (default 50; 1,000 for a long local run).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_pref_store.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kKeysPerFrame = 40;

std::string key(int i) {
    return "KEY_" + std::to_string(i);
}

// The child: continues from the stored frame number and never returns.
[[noreturn]] void write_frames(const std::string& path, int report_fd) {
    SqlitePrefStore s;
    if (!s.open(path).ok) _exit(3);
    int32_t frame = s.get_int("FRAME");
    for (;;) {
        ++frame;
        for (int i = 0; i < kKeysPerFrame; ++i) s.set_int(key(i), frame);
        s.set_string("TAG", "frame " + std::to_string(frame));
        s.set_float("HALF", frame * 0.5f);
        if (frame % 5 == 0)
            s.delete_key("ODD_ONLY");
        else
            s.set_int("ODD_ONLY", frame);
        s.set_int("FRAME", frame);
        if (!s.commit()) _exit(4);
        if (write(report_fd, &frame, sizeof frame) != sizeof frame) _exit(5);
    }
}

int kills_wanted() {
    const char* v = std::getenv("KITE_CRASH_KILLS");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 50;
}

}  // namespace

TEST(PrefStoreCrash, KilledMidWriteTheFileOpensCleanWithEveryCommittedFrameAndNoHalfFrame) {
    fs::path dir = fs::path(KITE_BINARY_DIR) / "test-profiles" / "PrefStoreCrash";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "prefs.sqlite").string();
    std::mt19937 rng(20261101);
    std::uniform_int_distribution<int> delay_us(0, 12000);
    const int kills = kills_wanted();
    int32_t last_seen = 0;
    for (int round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            write_frames(file, fds[1]);
        }
        close(fds[1]);
        int32_t reported = last_seen, f;
        // Every other round waits for one more committed frame first, so the writes are
        // exercised however busy the machine is; the others may die before the open.
        if (round % 2 == 1 && read(fds[0], &f, sizeof f) == sizeof f) reported = f;
        // Then let it run a random while and kill it.
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        while (read(fds[0], &f, sizeof f) == sizeof f) reported = f;
        close(fds[0]);

        SqlitePrefStore s;
        PrefOpenResult r = s.open(file);
        ASSERT_TRUE(r.ok) << "round " << round << ": " << r.reason;
        ASSERT_TRUE(r.moved_to.empty()) << "round " << round << ": " << r.reason;
        int32_t frame = s.get_int("FRAME");
        ASSERT_GE(frame, reported) << "round " << round << ": a committed frame was lost";
        ASSERT_LE(frame, reported + 1) << "round " << round;
        for (int i = 0; i < kKeysPerFrame; ++i)
            ASSERT_EQ(s.get_int(key(i)), frame)
                << "round " << round << ": half a frame in " << key(i);
        if (frame > 0) {
            ASSERT_EQ(s.get_string("TAG"), "frame " + std::to_string(frame));
            ASSERT_EQ(s.get_float("HALF"), frame * 0.5f);
            ASSERT_EQ(s.has("ODD_ONLY"), frame % 5 != 0);
        }
        last_seen = frame;
        s.close();
    }
    EXPECT_GE(last_seen, kills / 2) << "every other round commits at least one frame";
    std::printf("[ crash ] %d kills, %d frames committed in all, every reopen clean\n", kills,
                last_seen);
    fs::remove_all(dir);
}
