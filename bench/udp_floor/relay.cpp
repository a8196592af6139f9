#include "relay.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace udp_floor {

namespace {

// Longer than any datagram the clients send, so a truncated one is a stray.
constexpr size_t kMaxDatagram = 2048;
// The wait is bounded only so that the relay notices the parent's stop.
constexpr int kWaitMs = 100;
// A pass that took in fewer datagrams than this finds the relay idle: the next one
// is not held back (the server's rule).
constexpr uint64_t kBusyPass = 4;

}  // namespace

RelayShared* map_relay_shared() {
    void* p = mmap(nullptr, sizeof(RelayShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS,
                   -1, 0);
    if (p == MAP_FAILED) return nullptr;
    return new (p) RelayShared;
}

void run_relay(int fd, const RelaySettings& settings, RelayShared* shared) {
    const int clients = settings.clients;
    const size_t b = static_cast<size_t>(settings.batch);
    const auto interval = std::chrono::microseconds(settings.pass_interval_us);
    auto last_pass = std::chrono::steady_clock::now();
    uint64_t last_pass_in = 0;
    std::vector<uint8_t> buffers(b * kMaxDatagram);
    std::vector<mmsghdr> in(b), out(b);
    std::vector<iovec> in_iov(b), out_iov(b);
    std::vector<sockaddr_in> from(b);
    // Where each client was last heard from (sin_family 0: not yet).
    std::vector<sockaddr_in> address(static_cast<size_t>(clients));
    uint64_t known = 0;
    while (!shared->stop.load(std::memory_order_relaxed)) {
        // Like the server: sleep in poll until the socket is readable, then take
        // batches until one comes back short (the socket is then about empty).
        pollfd p{fd, POLLIN, 0};
        shared->waits.fetch_add(1, std::memory_order_relaxed);
        if (poll(&p, 1, kWaitMs) <= 0) continue;
        // A busy relay lets datagrams gather, so each pass takes in more per call.
        if (last_pass_in >= kBusyPass && interval.count() > 0)
            std::this_thread::sleep_until(last_pass + interval);
        last_pass = std::chrono::steady_clock::now();
        last_pass_in = 0;
        for (;;) {
            for (size_t i = 0; i < b; ++i) {
                in_iov[i] = {buffers.data() + i * kMaxDatagram, kMaxDatagram};
                in[i] = {};
                in[i].msg_hdr.msg_iov = &in_iov[i];
                in[i].msg_hdr.msg_iovlen = 1;
                in[i].msg_hdr.msg_name = &from[i];
                in[i].msg_hdr.msg_namelen = sizeof from[i];
            }
            const int n = recvmmsg(fd, in.data(), static_cast<unsigned>(b), MSG_DONTWAIT, nullptr);
            shared->receive_calls.fetch_add(1, std::memory_order_relaxed);
            if (n <= 0) break;
            last_pass_in += static_cast<uint64_t>(n);
            size_t count = 0;
            uint64_t unpaired = 0;
            for (int i = 0; i < n; ++i) {
                const msghdr& h = in[i].msg_hdr;
                uint32_t sender = 0;
                if (in[i].msg_len < sizeof sender || (h.msg_flags & MSG_TRUNC) ||
                    h.msg_namelen != sizeof(sockaddr_in)) {
                    ++unpaired;
                    continue;
                }
                std::memcpy(&sender, in_iov[i].iov_base, sizeof sender);
                if (sender >= static_cast<uint32_t>(clients)) {
                    ++unpaired;
                    continue;
                }
                if (address[sender].sin_family == 0) ++known;
                address[sender] = from[i];
                // An odd count leaves the last client without a partner.
                const uint32_t partner = sender ^ 1u;
                if (partner >= static_cast<uint32_t>(clients) || address[partner].sin_family == 0) {
                    ++unpaired;
                    continue;
                }
                out_iov[count] = {in_iov[i].iov_base, in[i].msg_len};
                out[count] = {};
                out[count].msg_hdr.msg_name = &address[partner];
                out[count].msg_hdr.msg_namelen = sizeof(sockaddr_in);
                out[count].msg_hdr.msg_iov = &out_iov[count];
                out[count].msg_hdr.msg_iovlen = 1;
                ++count;
            }
            size_t at = 0;
            uint64_t sent = 0, refused = 0;
            while (at < count) {
                const int r =
                    sendmmsg(fd, out.data() + at, static_cast<unsigned>(count - at), MSG_NOSIGNAL);
                shared->send_calls.fetch_add(1, std::memory_order_relaxed);
                if (r > 0) {
                    at += static_cast<size_t>(r);
                    sent += static_cast<uint64_t>(r);
                } else {
                    // UDP loses what the kernel refuses, as the server's own send does.
                    ++refused;
                    ++at;
                }
            }
            shared->datagrams_in.fetch_add(static_cast<uint64_t>(n), std::memory_order_relaxed);
            shared->datagrams_out.fetch_add(sent, std::memory_order_relaxed);
            shared->unpaired.fetch_add(unpaired, std::memory_order_relaxed);
            shared->refused.fetch_add(refused, std::memory_order_relaxed);
            shared->known.store(known, std::memory_order_relaxed);
            if (static_cast<size_t>(n) < b) break;
        }
    }
}

}  // namespace udp_floor
