// The client half of kite-udp-floor: sockets that send at a fixed rate to the relay
// and take in what their partners send, serviced like a game client services its
// socket once a frame: by looking at it, never by a kernel waiter.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace udp_floor {

// What every client of a run shares (read-only once the threads start).
struct ClientSettings {
    sockaddr_in relay{};  // where every datagram goes
    double rate = 50;     // datagrams a second per client
    int size = 40;        // bytes per datagram
};

// One thread's clients and what they sent and took in (read by the parent while the
// thread runs).
struct ClientGroup {
    std::vector<int> fds;         // non-blocking, unbound until their first send, as ENet's
    std::vector<uint32_t> index;  // each client's number, the first four bytes it sends
    alignas(64) std::atomic<uint64_t> sent{0};  // datagrams handed to the kernel
    std::atomic<uint64_t> received{0};          // datagrams taken in from the partners
    std::atomic<uint64_t> send_errors{0};       // sends the kernel refused
};

// A client's socket with ENet's default buffer sizes (-1 on failure).
int open_client_socket();

// Sweeps `group`'s sockets until `stop`: each takes in all that waits for it, and
// sends when its own schedule (spread over the period by its index) says so.
void run_clients(ClientGroup* group, const ClientSettings* settings, const std::atomic<bool>* stop);

}  // namespace udp_floor
