// kite-udp-floor: what a relay that does nothing but batched kernel I/O costs per
// datagram on this machine. A forked child relays each datagram to its sender's
// partner (recvmmsg after poll, one sendmmsg per batch, as the room server does);
// the parent drives N paired client sockets at D datagrams a second of S bytes and
// reports the relay's CPU over a window from /proc, per datagram and as clients per
// core at that rate.
//
//   kite-udp-floor --clients 2000 --rate 50 --size 40 --seconds 20
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "clients.h"
#include "loadgen/proc_stats.h"
#include "relay.h"

namespace {

using namespace udp_floor;

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free one
    int clients = 2000;
    double rate = 50;
    int size = 40;
    double seconds = 20;
    double warmup = 3;
    int threads = 4;
    RelaySettings relay;
};

void usage() {
    std::puts(
        "usage: kite-udp-floor [--host H] [--port P] [--clients N] [--rate D] [--size S]\n"
        "                      [--seconds W] [--warmup X] [--threads T] [--batch B]\n"
        "                      [--pass-interval-us I]\n"
        "A forked relay on H:P (127.0.0.1; P 0, the default, takes a free port) hands\n"
        "every datagram to its sender's partner (client 2k <-> 2k+1): it waits in poll,\n"
        "reads up to B (64) datagrams per recvmmsg until a read comes back short, and\n"
        "sends each batch's relays in one sendmmsg; under load its passes start at least\n"
        "I (500) us apart, as the room server's do (0: at once). N (2000, even) client\n"
        "sockets on T (4) threads, swept without epoll, each send D (50) datagrams a\n"
        "second of S (40) bytes. After X (3) s of warm-up a window of W (20) s measures\n"
        "the relay's datagrams, its user and system CPU, CPU per datagram relayed, the\n"
        "machine's UDP counters and drops, and clients per core at this rate.\n"
        "Only loopback addresses are accepted.");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--host")
            o.host = v;
        else if (a == "--port")
            o.port = std::atoi(v);
        else if (a == "--clients")
            o.clients = std::atoi(v);
        else if (a == "--rate")
            o.rate = std::atof(v);
        else if (a == "--size")
            o.size = std::atoi(v);
        else if (a == "--seconds")
            o.seconds = std::atof(v);
        else if (a == "--warmup")
            o.warmup = std::atof(v);
        else if (a == "--threads")
            o.threads = std::atoi(v);
        else if (a == "--batch")
            o.relay.batch = std::atoi(v);
        else if (a == "--pass-interval-us")
            o.relay.pass_interval_us = std::atoi(v);
        else
            return false;
    }
    // A datagram carries its sender's index and stays within one loopback frame.
    return o.clients >= 2 && o.clients % 2 == 0 && o.rate > 0 && o.rate <= 1e6 && o.size >= 4 &&
           o.size <= 1400 && o.seconds > 0 && o.warmup >= 0 && o.threads > 0 && o.relay.batch > 0 &&
           o.relay.batch <= 1024 && o.relay.pass_interval_us >= 0 &&
           o.relay.pass_interval_us <= 20000 && o.port >= 0 && o.port <= 65535;
}

// A bound relay socket with the room server's buffer sizes (-1 on failure).
int open_relay_socket(int port, sockaddr_in& bound) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // The server asks for a deep queue to ride out a long pass; the system may cap it.
    const int buffer = 8 * 1024 * 1024;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof bound;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Every socket needs a descriptor: lift the soft limit to what the run needs.
void raise_descriptor_limit(int needed) {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur >= static_cast<rlim_t>(needed)) return;
    r.rlim_cur = std::min(r.rlim_max, static_cast<rlim_t>(needed));
    setrlimit(RLIMIT_NOFILE, &r);
}

// Everything sampled at one edge of the window.
struct Edge {
    loadgen::ProcSample relay;
    loadgen::UdpSample udp;
    uint64_t in = 0, out = 0, waits = 0, receive_calls = 0, send_calls = 0;
    uint64_t unpaired = 0, refused = 0;
    uint64_t sent = 0, received = 0, send_errors = 0;
    std::chrono::steady_clock::time_point at;
};

Edge sample(pid_t relay, const RelayShared& s, const std::vector<ClientGroup>& groups) {
    Edge e;
    e.at = std::chrono::steady_clock::now();
    e.relay = loadgen::sample_process(relay);
    e.udp = loadgen::sample_udp();
    e.in = s.datagrams_in.load();
    e.out = s.datagrams_out.load();
    e.waits = s.waits.load();
    e.receive_calls = s.receive_calls.load();
    e.send_calls = s.send_calls.load();
    e.unpaired = s.unpaired.load();
    e.refused = s.refused.load();
    for (const ClientGroup& g : groups) {
        e.sent += g.sent.load();
        e.received += g.received.load();
        e.send_errors += g.send_errors.load();
    }
    return e;
}

void report(const Options& o, const Edge& a, const Edge& b, uint64_t known) {
    const double w = std::chrono::duration<double>(b.at - a.at).count();
    auto per_s = [w](uint64_t x0, uint64_t x1) { return static_cast<double>(x1 - x0) / w; };
    const double in = per_s(a.in, b.in);
    const double receive_calls = per_s(a.receive_calls, b.receive_calls);
    std::printf(
        "window %.1f s after a %.1f s warm-up; the relay has heard from %llu of %d clients\n", w,
        o.warmup, static_cast<unsigned long long>(known), o.clients);
    std::printf(
        "relay: %.0f datagrams/s in, %.0f out; %.0f polls/s, %.0f recvmmsg/s (%.1f datagrams "
        "each), %.0f sendmmsg/s; unpaired %llu, refused by the kernel %llu\n",
        in, per_s(a.out, b.out), per_s(a.waits, b.waits), receive_calls,
        receive_calls > 0 ? in / receive_calls : 0.0, per_s(a.send_calls, b.send_calls),
        static_cast<unsigned long long>(b.unpaired - a.unpaired),
        static_cast<unsigned long long>(b.refused - a.refused));
    std::printf("clients: %.0f sent/s, %.0f received/s, sends refused %llu\n",
                per_s(a.sent, b.sent), per_s(a.received, b.received),
                static_cast<unsigned long long>(b.send_errors - a.send_errors));
    if (a.udp.ok && b.udp.ok) {
        // Each datagram is counted once out and once in: a client's to the relay and
        // the relay's to the partner, so about twice the relay's count each way.
        std::printf(
            "machine UDP (loopback): %.0f in/s, %.0f out/s; dropped for full socket buffers: "
            "%.0f\n",
            (b.udp.in - a.udp.in) / w, (b.udp.out - a.udp.out) / w,
            b.udp.rcvbuf_errors - a.udp.rcvbuf_errors);
    }
    if (!a.relay.ok || !b.relay.ok) {
        std::printf("relay CPU: cannot read /proc for the relay\n");
        return;
    }
    const double cpu = (b.relay.cpu_seconds - a.relay.cpu_seconds) / w;
    const double sys = (b.relay.system_seconds - a.relay.system_seconds) / w;
    const double relayed = static_cast<double>(b.in - a.in);
    std::printf("relay CPU: %.1f%% of one core (user %.1f%%, system %.1f%%)\n", cpu * 100,
                (cpu - sys) * 100, sys * 100);
    std::printf(
        "relay CPU per datagram relayed (one in, one out): %.2f us; %.0f datagrams relayed per "
        "core-second\n",
        relayed > 0 ? cpu * w * 1e6 / relayed : 0.0, cpu > 0 ? in / cpu : 0.0);
    std::printf("clients per core at this rate: %.0f\n", cpu > 0 ? o.clients / cpu : 0.0);
    // A relay that fell behind dropped what it could not take: count only what it did.
    const double offered = per_s(a.sent, b.sent);
    if (in < 0.99 * offered && cpu > 0)
        std::printf(
            "the relay fell behind (it took in %.0f of %.0f datagrams/s sent): it serves %.0f "
            "clients per core at this rate\n",
            in, offered, in / o.rate / cpu);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    // Load is for our own machine only.
    if (o.host != "127.0.0.1" && o.host != "localhost") {
        std::fprintf(stderr, "kite-udp-floor: only loopback (127.0.0.1) is allowed\n");
        return 2;
    }
    raise_descriptor_limit(o.clients + 64);
    sockaddr_in relay_address{};
    const int relay_fd = open_relay_socket(o.port, relay_address);
    RelayShared* shared = map_relay_shared();
    if (relay_fd < 0 || !shared) {
        std::fprintf(stderr, "kite-udp-floor: cannot open the relay on port %d\n", o.port);
        return 1;
    }
    // The relay is forked before any thread exists, and dies with its parent.
    const pid_t parent = getpid();
    const pid_t relay = fork();
    if (relay < 0) {
        std::perror("kite-udp-floor: fork");
        return 1;
    }
    if (relay == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        o.relay.clients = o.clients;
        run_relay(relay_fd, o.relay, shared);
        _exit(0);
    }
    close(relay_fd);

    ClientSettings settings;
    settings.relay = relay_address;
    settings.rate = o.rate;
    settings.size = o.size;
    std::vector<ClientGroup> groups(static_cast<size_t>(o.threads));
    for (int i = 0; i < o.clients; ++i) {
        const int fd = open_client_socket();
        if (fd < 0) {
            std::fprintf(stderr, "kite-udp-floor: cannot open client socket %d\n", i);
            kill(relay, SIGKILL);
            return 1;
        }
        ClientGroup& g = groups[static_cast<size_t>(i % o.threads)];
        g.fds.push_back(fd);
        g.index.push_back(static_cast<uint32_t>(i));
    }
    std::printf(
        "kite-udp-floor: relay pid %d on 127.0.0.1:%d; %d clients in %d pairs on %d threads, "
        "each sending %.0f datagrams/s of %d bytes; batches of %d, passes %d us apart\n",
        static_cast<int>(relay), ntohs(relay_address.sin_port), o.clients, o.clients / 2, o.threads,
        o.rate, o.size, o.relay.batch, o.relay.pass_interval_us);
    std::fflush(stdout);

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (ClientGroup& g : groups) threads.emplace_back(run_clients, &g, &settings, &stop);
    std::this_thread::sleep_for(std::chrono::duration<double>(o.warmup));
    const Edge first = sample(relay, *shared, groups);
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    const Edge last = sample(relay, *shared, groups);
    stop = true;
    for (std::thread& t : threads) t.join();
    shared->stop = true;
    int status = 0;
    waitpid(relay, &status, 0);
    report(o, first, last, shared->known.load());
    for (const ClientGroup& g : groups)
        for (int fd : g.fds) close(fd);
    return 0;
}
