// kite-hostile: attacks a kite-server of its own on loopback and measures what the
// attack costs everyone else.
//
//   kite-hostile [--attack NAME|all] [--seconds S] [--port P] [--kite-server PATH]
//
// For each attack it starts a fresh kite-server (127.0.0.1, default settings), samples
// its resident memory idle, puts a player in a room who pings every 20 ms, runs the
// attack for S seconds (at most 120) while sampling the server's memory, and halfway
// through lets a new player try to get in. Then it stops the server and prints one
// block per attack: memory idle and at peak, the player's ping p50/p99 and lost pings,
// whether the newcomer got in, and what the attack itself saw.
#include <enet/enet.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "attacks.h"
#include "probe.h"
#include "wire_client.h"

#ifndef KITE_SERVER_EXE
#define KITE_SERVER_EXE "kite-server"
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string attack = "all";
    double seconds = 20;
    uint16_t port = 7790;
    std::string server = KITE_SERVER_EXE;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return false;
        ++i;
        if (a == "--attack") {
            o.attack = v;
        } else if (a == "--seconds") {
            o.seconds = std::atof(v);
        } else if (a == "--port") {
            o.port = static_cast<uint16_t>(std::atoi(v));
        } else if (a == "--kite-server") {
            o.server = v;
        } else {
            return false;
        }
    }
    return o.seconds > 0 && o.seconds <= 120 && o.port > 0;
}

// A field of /proc/PID/status in kB ("VmRSS", "VmHWM"); -1 when unreadable.
double status_kb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size());
    return -1;
}

pid_t start_server(const Options& o) {
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string port = std::to_string(o.port);
        execl(o.server.c_str(), o.server.c_str(), "--port", port.c_str(), "--log-level", "error",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop_server(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Waits until the server welcomes a client, at most five seconds.
bool wait_listening(uint16_t port) {
    const auto t0 = Clock::now();
    while (Clock::now() - t0 < std::chrono::seconds(5)) {
        hostile::WireClient c("127.0.0.1", port);
        for (int i = 0; i < 50 && !c.welcomed; ++i) {
            c.service();
            if (c.connected && c.bytes_in == 0) {
                c.hello("Check");
                c.bytes_in = 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (c.welcomed) return true;
    }
    return false;
}

int run_attack(const Options& o, const hostile::Attack& attack) {
    const pid_t pid = start_server(o);
    if (pid <= 0 || !wait_listening(o.port)) {
        std::fprintf(stderr, "kite-hostile: %s did not start on port %u\n", o.server.c_str(),
                     o.port);
        if (pid > 0) stop_server(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double idle_kb = status_kb(pid, "VmRSS");
    hostile::PingProbe probe(o.port);
    if (!probe.start()) {
        std::fprintf(stderr, "kite-hostile: the probing player could not get into a room\n");
        stop_server(pid);
        return 1;
    }
    // The calm before: the same pings with nothing else going on.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    uint64_t lost_before = 0;
    const srv::LatencyHistogram calm = probe.take(&lost_before);

    hostile::AttackRun run;
    run.port = o.port;
    run.seconds = o.seconds;
    std::thread attacker([&] { attack.run(run); });
    while (!run.attacking) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    probe.take(nullptr);  // the set-up's pings are not the attack's
    const double setup_kb = status_kb(pid, "VmRSS");
    const auto start = Clock::now();
    double peak_kb = setup_kb;
    bool newcomer = false, asked = false;
    double newcomer_took = 0;
    std::thread newcomer_thread;
    while (attacker.joinable()) {
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        peak_kb = std::max(peak_kb, status_kb(pid, "VmRSS"));
        if (!asked && t >= o.seconds / 2) {
            asked = true;
            newcomer_thread = std::thread([&] {
                newcomer = hostile::newcomer_gets_in(o.port, "127.0.0.1", 10, &newcomer_took);
            });
        }
        if (t >= o.seconds + 40) break;  // the attack overran: report what there is
        if (t >= o.seconds) {
            attacker.join();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (attacker.joinable()) attacker.join();
    if (newcomer_thread.joinable()) newcomer_thread.join();
    uint64_t lost = 0;
    const srv::LatencyHistogram ping = probe.take(&lost);
    probe.stop();
    const double hwm_kb = status_kb(pid, "VmHWM");
    stop_server(pid);

    std::printf("== %s (%s), %.0f s\n", attack.name, attack.what, o.seconds);
    std::printf(
        "server memory: idle %.1f MB, after set-up %.1f MB, peak %.1f MB (+%.1f MB over "
        "idle; high-water mark %.1f MB)\n",
        idle_kb / 1024, setup_kb / 1024, peak_kb / 1024, (peak_kb - idle_kb) / 1024, hwm_kb / 1024);
    std::printf(
        "player's ping: before p50 %s us, p99 %s us; during p50 %s us, p99 %s us, max %.0f us, "
        "%llu pings, %llu lost\n",
        srv::percentile_text(calm, 0.5).c_str(), srv::percentile_text(calm, 0.99).c_str(),
        srv::percentile_text(ping, 0.5).c_str(), srv::percentile_text(ping, 0.99).c_str(),
        ping.max(), static_cast<unsigned long long>(ping.count()),
        static_cast<unsigned long long>(lost));
    std::printf("new player: %s (%.3f s)\n", newcomer ? "got in" : "DID NOT get in", newcomer_took);
    for (const std::string& n : run.notes) std::printf("  %s\n", n.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: kite-hostile [--attack list|fragments|flood|guess|oversized|all]\n"
            "                    [--seconds S (<= 120)] [--port P] [--kite-server PATH]\n"
            "Attacks a kite-server of its own on loopback; see bench/hostile/README.md.\n");
        return 2;
    }
    // Thousands of client sockets.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    enet_initialize();
    int failures = 0;
    for (const hostile::Attack& a : hostile::attacks())
        if (o.attack == "all" || o.attack == a.name) failures += run_attack(o, a);
    enet_deinitialize();
    return failures == 0 ? 0 : 1;
}
