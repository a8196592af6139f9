// kite-loadgen: N bot players in M two-player rooms against a running kite-server,
// each sending remote calls and pose updates at match rates for a measured window.
// Reports delivery (sent, received, lost), end-to-end latency percentiles from
// sender to partner, throughput, and, given the server's pid, its CPU and memory.
//
//   kite-loadgen --port 7777 --clients 2000 --rooms 1000 --seconds 60 --server-pid PID
//   kite-loadgen --servers 127.0.0.1:7777,127.0.0.1:7787 --reconnect --clients 200 --rooms 100
#include <enet/enet.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bot.h"
#include "proc_stats.h"

namespace {

using namespace loadgen;

struct Options {
    RunSettings run;
    int clients = 2000;
    int rooms = 1000;
    double seconds = 60;
    double idle_seconds = 5;  // connected, in rooms, silent: the idle memory sample
    int threads = 8;
    pid_t server_pid = 0;
    // Bots spin on their sockets instead of waiting in epoll: on one machine, a
    // waiter's callback and waking a sleeping receiver are work the kernel bills to
    // the sender (the server), which a server talking to a network card never pays.
    bool busy_poll = true;
};

void usage() {
    std::puts(
        "usage: kite-loadgen [--host H] [--port P] [--clients N] [--rooms M] [--seconds S]\n"
        "                    [--rpc-rate R] [--pose-rate R] [--threads T] [--idle-seconds S]\n"
        "                    [--server-pid PID] [--busy-poll 1|0] [--send-rate T]\n"
        "                    [--servers HOST:PORT,HOST:PORT...] [--reconnect] [--cross]\n"
        "N bots fill M rooms (N / M each), send R remote calls and R pose updates a second\n"
        "for S seconds, and report latency, delivery, throughput and the server's CPU and\n"
        "memory (with --server-pid). Bots exchange datagrams on T send ticks a second, as\n"
        "the game's client (20; 0: every 60 Hz frame, the socket looked at without pause).\n"
        "With --servers the rooms are spread evenly over the servers; with --reconnect a bot\n"
        "whose connection is lost goes to the next server of the list and pairs again. With\n"
        "--cross the second bot of a pair starts on the next server and joins by name: the\n"
        "servers must share one lobby (--redis), which hands it to the room's server.\n"
        "Only loopback addresses are accepted.");
}

// "HOST:PORT,HOST:PORT..."; false when an entry is not one.
bool parse_servers(const std::string& text, std::vector<ServerAddress>& out) {
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string entry = text.substr(at, comma - at);
        const size_t colon = entry.rfind(':');
        if (colon == std::string::npos || colon == 0) return false;
        const int port = std::atoi(entry.c_str() + colon + 1);
        if (port <= 0 || port > 65535) return false;
        out.push_back({entry.substr(0, colon), static_cast<uint16_t>(port)});
        at = comma + 1;
    }
    return !out.empty();
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help") return false;
        if (a == "--cross") {
            o.run.cross = true;
            continue;
        }
        if (a == "--reconnect") {
            o.run.reconnect = true;
            continue;
        }
        if (!(v = next())) return false;
        if (a == "--host")
            o.run.host = v;
        else if (a == "--port")
            o.run.port = static_cast<uint16_t>(std::atoi(v));
        else if (a == "--clients")
            o.clients = std::atoi(v);
        else if (a == "--rooms")
            o.rooms = std::atoi(v);
        else if (a == "--seconds")
            o.seconds = std::atof(v);
        else if (a == "--rpc-rate")
            o.run.rpc_rate = std::atof(v);
        else if (a == "--send-rate")
            o.run.send_rate = std::atof(v);
        else if (a == "--pose-rate")
            o.run.pose_rate = std::atof(v);
        else if (a == "--threads")
            o.threads = std::atoi(v);
        else if (a == "--idle-seconds")
            o.idle_seconds = std::atof(v);
        else if (a == "--server-pid")
            o.server_pid = static_cast<pid_t>(std::atoi(v));
        else if (a == "--servers") {
            if (!parse_servers(v, o.run.servers)) return false;
        } else if (a == "--busy-poll")
            o.busy_poll = std::string(v) != "0";
        else
            return false;
    }
    return o.clients > 0 && o.rooms > 0 && o.clients % o.rooms == 0 && o.threads > 0 &&
           o.run.rpc_rate > 0 && o.run.pose_rate > 0;
}

// The phases of a run, for every thread.
std::atomic<int64_t> g_window_start{INT64_MAX};
std::atomic<int64_t> g_window_end{INT64_MAX};
std::atomic<bool> g_stop{false};
std::atomic<int> g_ready{0};

// Bots run their frames at the game's 60 Hz.
constexpr int64_t kFrameUs = 1000000 / 60;

// Counts this thread's bots as ready once, when every one is paired (or gave up).
void note_ready(const std::vector<std::unique_ptr<Bot>>& bots, bool& counted) {
    if (counted) return;
    for (const auto& b : bots)
        if (b->phase() != Bot::Phase::Ready && b->phase() != Bot::Phase::Failed) return;
    counted = true;
    g_ready.fetch_add(1);
}

int64_t g_tick_us = 0;  // the send tick's period; 0: 60 Hz frames, the socket looked at always

// A bot on its send tick looks at its socket only then; one still connecting or
// pairing, or one without a tick, at every pass.
bool on_tick(const Bot& b) {
    return g_tick_us > 0 && b.phase() == Bot::Phase::Ready;
}

// Runs bot `b`'s frame (or tick) when it is due; what it sends goes out at once.
void frame_if_due(Bot& b, int64_t now, int64_t ws, int64_t we, Tally& tally) {
    if (now < b.next_frame) return;
    const int64_t period = g_tick_us > 0 ? g_tick_us : kFrameUs;
    if (on_tick(b)) {
        // As the game's client: the tick's messages wait for the first datagram taken
        // in and leave with its acknowledgement.
        b.hold_sends(true);
        b.frame(now, ws, we, tally);
        b.receive(tally, ws, we);
    } else {
        b.frame(now, ws, we, tally);
    }
    b.flush();
    b.next_frame += period;
    if (b.next_frame < now) b.next_frame = now + period;
}

// Spinning: each pass services every bot's host without waiting, as a game client
// looks at its socket once a frame. No socket is registered with epoll: on loopback
// the kernel runs a registered socket's wake-up inside the server's send of every
// datagram, a cost a client on another machine never puts on the server.
void spin_bots(std::vector<std::unique_ptr<Bot>>& bots, Tally& tally) {
    bool counted_ready = false;
    while (!g_stop.load(std::memory_order_relaxed)) {
        const int64_t ws = g_window_start.load(std::memory_order_relaxed);
        const int64_t we = g_window_end.load(std::memory_order_relaxed);
        for (auto& b : bots) {
            if (on_tick(*b)) continue;
            b->receive(tally, ws, we);
            b->flush();  // acknowledgements go out at once
        }
        const int64_t now = clock_us();
        for (auto& b : bots) frame_if_due(*b, now, ws, we, tally);
        note_ready(bots, counted_ready);
    }
}

// Sleeping: the bots' sockets wait in epoll, a millisecond at most at a time.
void wait_bots(std::vector<std::unique_ptr<Bot>>& bots, Tally& tally) {
    const int ep = epoll_create1(0);
    for (size_t i = 0; i < bots.size(); ++i) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = i;
        epoll_ctl(ep, EPOLL_CTL_ADD, bots[i]->socket_fd(), &ev);
    }
    std::vector<epoll_event> events(bots.size());
    int64_t next_sweep = 0;
    bool counted_ready = false;
    while (!g_stop.load(std::memory_order_relaxed)) {
        const int n = epoll_wait(ep, events.data(), static_cast<int>(events.size()), 1);
        const int64_t ws = g_window_start.load(std::memory_order_relaxed);
        const int64_t we = g_window_end.load(std::memory_order_relaxed);
        for (int k = 0; k < n; ++k) {
            Bot& b = *bots[events[k].data.u64];
            if (on_tick(b)) continue;
            b.receive(tally, ws, we);
            b.flush();  // acknowledgements go out at once
        }
        const int64_t now = clock_us();
        // ENet's own timers (resends, pings) need every connection looked at now and then.
        if (now >= next_sweep) {
            for (auto& b : bots) {
                if (on_tick(*b)) continue;
                b->receive(tally, ws, we);
                b->flush();
            }
            next_sweep = now + 10000;
        }
        for (auto& b : bots) frame_if_due(*b, now, ws, we, tally);
        note_ready(bots, counted_ready);
    }
    close(ep);
}

void run_thread(std::vector<std::unique_ptr<Bot>>* bots, Tally* tally, bool busy_poll) {
    for (size_t i = 0; i < bots->size(); ++i)
        (*bots)[i]->next_frame = clock_us() + static_cast<int64_t>((i * 7919) % kFrameUs);
    if (busy_poll)
        spin_bots(*bots, *tally);
    else
        wait_bots(*bots, *tally);
}

// A percentile as text ("over 20 ms" reads ">20000").
std::string pct(const srv::LatencyHistogram& h, double f) {
    return srv::percentile_text(h, f);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    // Load is for our own machine only.
    auto loopback = [](const std::string& h) { return h == "127.0.0.1" || h == "localhost"; };
    bool local = loopback(o.run.host);
    for (const ServerAddress& a : o.run.servers) local = local && loopback(a.host);
    if (!local) {
        std::fprintf(stderr, "kite-loadgen: only loopback targets (127.0.0.1) are allowed\n");
        return 2;
    }
    enet_initialize();
    if (o.run.send_rate > 0) g_tick_us = static_cast<int64_t>(1e6 / o.run.send_rate);
    const int per_room = o.clients / o.rooms;
    std::vector<std::atomic<int>> created(static_cast<size_t>(o.rooms));
    std::vector<std::vector<std::unique_ptr<Bot>>> groups(static_cast<size_t>(o.threads));
    std::vector<Tally> tallies(static_cast<size_t>(o.threads));

    ProcSample base;
    if (o.server_pid) base = sample_process(o.server_pid);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < o.clients; ++i) {
        const int room = i / per_room;
        auto bot = std::make_unique<Bot>(i, room, i % per_room == 0, o.run, &created[room]);
        if (!bot->start()) {
            std::fprintf(stderr, "kite-loadgen: cannot open connection %d\n", i);
            return 1;
        }
        groups[static_cast<size_t>(i % o.threads)].push_back(std::move(bot));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < o.threads; ++t)
        threads.emplace_back(run_thread, &groups[t], &tallies[t], o.busy_poll);

    // Everyone connected and paired.
    while (g_ready.load() < o.threads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(120)) {
            std::fprintf(stderr, "kite-loadgen: the rooms did not fill within 120 s\n");
            g_stop = true;
            for (auto& th : threads) th.join();
            return 1;
        }
    }
    const double setup =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%d clients in %d rooms ready after %.1f s\n", o.clients, o.rooms, setup);
    std::this_thread::sleep_for(std::chrono::duration<double>(o.idle_seconds));
    ProcSample idle;
    if (o.server_pid) idle = sample_process(o.server_pid);

    const int64_t start = clock_us() + 100000;
    const int64_t end = start + static_cast<int64_t>(o.seconds * 1e6);
    g_window_start = start;
    g_window_end = end;
    std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                  std::chrono::microseconds(start - clock_us()));
    ProcSample load0;
    if (o.server_pid) load0 = sample_process(o.server_pid);
    const UdpSample udp0 = sample_udp();
    const auto w0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(std::chrono::steady_clock::now() +
                                  std::chrono::microseconds(end - clock_us()));
    ProcSample load1;
    if (o.server_pid) load1 = sample_process(o.server_pid);
    const UdpSample udp1 = sample_udp();
    const double window =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    // What is still in flight arrives; then stop.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    g_stop = true;
    for (auto& th : threads) th.join();

    Tally all;
    for (const Tally& t : tallies) {
        all.rpcs_sent += t.rpcs_sent;
        all.rpcs_received += t.rpcs_received;
        all.poses_sent += t.poses_sent;
        all.poses_received += t.poses_received;
        all.failures += t.failures;
        all.handovers += t.handovers;
        all.failed_handovers += t.failed_handovers;
        all.reconnects += t.reconnects;
        all.rpc_latency.merge(t.rpc_latency);
        all.pose_latency.merge(t.pose_latency);
    }
    // In a room of k players each message reaches k - 1 others.
    const uint64_t rpc_expected = all.rpcs_sent * static_cast<uint64_t>(per_room - 1);
    const uint64_t pose_expected = all.poses_sent * static_cast<uint64_t>(per_room - 1);
    std::printf("window %.1f s, %d threads, %.0f calls and %.0f poses a second per client\n",
                window, o.threads, o.run.rpc_rate, o.run.pose_rate);
    std::printf("remote calls: sent %llu, delivered %llu of %llu, lost %lld\n",
                static_cast<unsigned long long>(all.rpcs_sent),
                static_cast<unsigned long long>(all.rpcs_received),
                static_cast<unsigned long long>(rpc_expected),
                static_cast<long long>(rpc_expected) - static_cast<long long>(all.rpcs_received));
    std::printf("poses:        sent %llu, delivered %llu of %llu, lost %lld\n",
                static_cast<unsigned long long>(all.poses_sent),
                static_cast<unsigned long long>(all.poses_received),
                static_cast<unsigned long long>(pose_expected),
                static_cast<long long>(pose_expected) - static_cast<long long>(all.poses_received));
    std::printf("refused requests or lost connections: %llu\n",
                static_cast<unsigned long long>(all.failures));
    std::printf("hand-overs: %llu, failed %llu; reconnects to the next server: %llu\n",
                static_cast<unsigned long long>(all.handovers),
                static_cast<unsigned long long>(all.failed_handovers),
                static_cast<unsigned long long>(all.reconnects));
    std::printf("throughput: %.0f messages/s into the server, %.0f delivered/s\n",
                static_cast<double>(all.rpcs_sent + all.poses_sent) / window,
                static_cast<double>(all.rpcs_received + all.poses_received) / window);
    std::printf(
        "end-to-end latency, sender to partner (us): calls p50 %s p99 %s max %.0f; "
        "poses p50 %s p99 %s max %.0f\n",
        pct(all.rpc_latency, 0.5).c_str(), pct(all.rpc_latency, 0.99).c_str(),
        all.rpc_latency.max(), pct(all.pose_latency, 0.5).c_str(),
        pct(all.pose_latency, 0.99).c_str(), all.pose_latency.max());
    if (udp0.ok && udp1.ok) {
        // Each datagram of the run passes the server once: half the machine's count is
        // the server's share in each direction.
        const double dgrams = (udp1.out - udp0.out) / window;
        const double msgs = static_cast<double>(all.rpcs_sent + all.poses_sent) / window;
        std::printf(
            "datagrams (whole machine, loopback): %.0f/s, %.2f per message received by the "
            "server; dropped for full socket buffers: %.0f\n",
            dgrams, msgs > 0 ? dgrams / msgs : 0.0, udp1.rcvbuf_errors - udp0.rcvbuf_errors);
        std::printf(
            "datagrams per client and second, each way (half the machine's count over "
            "%d clients): %.1f\n",
            o.clients, dgrams / 2 / o.clients);
    }
    if (o.server_pid && base.ok && idle.ok && load0.ok && load1.ok) {
        const double cpu = (load1.cpu_seconds - load0.cpu_seconds) / window;
        const double sys = (load1.system_seconds - load0.system_seconds) / window;
        const double sent = static_cast<double>(all.rpcs_sent + all.poses_sent);
        std::printf(
            "server: CPU %.1f%% of one core under load (%.1f%% in the kernel); %.0f clients per "
            "core at this rate; %.1f us of CPU per message received\n",
            cpu * 100, sys * 100, cpu > 0 ? o.clients / cpu : 0.0,
            sent > 0 ? cpu * window * 1e6 / sent : 0.0);
        if (udp0.ok && udp1.ok && udp1.out > udp0.out)
            std::printf(
                "server: %.2f us of CPU per datagram it took in (as kite-udp-floor "
                "reports its own)\n",
                cpu * window * 1e6 / ((udp1.out - udp0.out) / 2));
        std::printf(
            "server: memory %.0f KB before, %.0f KB with %d idle connections (%.2f KB "
            "each), %.0f KB under load\n",
            base.rss_kb, idle.rss_kb, o.clients, (idle.rss_kb - base.rss_kb) / o.clients,
            load1.rss_kb);
    }
    return 0;
}
