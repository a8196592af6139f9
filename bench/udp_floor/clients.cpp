/*
 * Plays many UDP clients from one thread by sweeping their non-blocking sockets in a loop that
 * never sleeps. Each sweep drains a socket, sends if that client's time has come, and ends by
 * publishing the running totals. The sockets are still open when stop ends the loop.
 */
#include "clients.h"

#include <sys/socket.h>

#include <chrono>
#include <cstring>

namespace udp_floor {

namespace {

// ENet's client hosts ask the kernel for these.
constexpr int kClientBuffer = 256 * 1024;

int64_t now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int open_client_socket() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kClientBuffer, sizeof kClientBuffer);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kClientBuffer, sizeof kClientBuffer);
    return fd;
}

void run_clients(ClientGroup* group, const ClientSettings* settings,
                 const std::atomic<bool>* stop) {
    const size_t count = group->fds.size();
    // The rate must be above 0 and at most 1e6, so that the period is at least 1 for the modulo
    // below.
    const int64_t period = static_cast<int64_t>(1e6 / settings->rate);
    std::vector<int64_t> next(count);
    const int64_t start = now_us();
    // At a rate of 50 the period is 20000, so index 3 first sends 23757 % 20000 = 3757
    // microseconds in.
    for (size_t i = 0; i < count; ++i)
        next[i] = start + static_cast<int64_t>((group->index[i] * 7919ull) % period);
    std::vector<uint8_t> payload(static_cast<size_t>(settings->size), 0);
    uint8_t in[2048];
    uint64_t sent = 0, received = 0, errors = 0;
    while (!stop->load(std::memory_order_relaxed)) {
        const int64_t now = now_us();
        for (size_t i = 0; i < count; ++i) {
            // Draining comes before the schedule check, so a client that is not yet due still
            // empties its socket.
            const int fd = group->fds[i];
            while (recv(fd, in, sizeof in, MSG_DONTWAIT) > 0) ++received;
            if (now < next[i]) continue;
            // The copy needs a payload size of at least 4.
            std::memcpy(payload.data(), &group->index[i], sizeof(uint32_t));
            const ssize_t r =
                sendto(fd, payload.data(), payload.size(), MSG_DONTWAIT,
                       reinterpret_cast<const sockaddr*>(&settings->relay), sizeof settings->relay);
            if (r < 0)
                ++errors;
            else
                ++sent;
            // A client that fell behind skips what it missed rather than bursting.
            next[i] += period;
            // With a period of 20000, a send due at 100000 but made at 150000 is next due at
            // 170000.
            if (next[i] < now) next[i] = now + period;
        }
        group->sent.store(sent, std::memory_order_relaxed);
        group->received.store(received, std::memory_order_relaxed);
        group->send_errors.store(errors, std::memory_order_relaxed);
    }
}

}  // namespace udp_floor
