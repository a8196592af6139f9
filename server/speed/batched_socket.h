// Batched datagram I/O under ENet for the server's one socket. ENet reads and writes
// a datagram per system call; on a server with thousands of peers the kernel's
// per-call cost dominates. This layer stands in for ENet's socket functions (ENet
// calls them through the dynamic linker, so ours are found first): reads come from
// one recvmmsg of up to a batch, writes collect during a loop pass and leave together
// in sendmmsg when the server ends the pass. Writes to one peer within a pass share a
// datagram, and a datagram of nothing but acknowledgements may wait a few
// milliseconds for the next one to that peer. Every other socket of the process (the
// game's client, the tests' clients) passes straight through to ENet.
//
// Owned by the server's loop thread: only that thread may call a socket's methods.
// Assumes ENet 1.3's datagram layout (peer header, optional sent time, then
// commands); a host with checksums or compression must not be attached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "server/speed/flat_index.h"

struct _ENetAddress;

namespace srv {

// Counters of one batched socket, for the server's traffic summary.
struct BatchStats {
    uint64_t datagrams_in = 0, datagrams_out = 0;  // what went through the kernel
    uint64_t receive_calls = 0, send_calls = 0;    // system calls made for them
    uint64_t merged = 0;       // ENet datagrams that rode in another one to the same peer
    uint64_t dropped_out = 0;  // datagrams the kernel refused (UDP loses them; ENet resends)
};

class BatchedSocket {
  public:
    // Takes over ENet's I/O of socket `fd`. Acknowledgement-only datagrams may wait up
    // to `ack_delay_us` for other traffic to the same peer (0: only within a pass).
    // Returns nullptr when the socket cannot be batched (ENet then does its own I/O).
    static BatchedSocket* attach(int fd, int ack_delay_us);
    // Sends everything still held and gives the socket back to ENet.
    static void detach(BatchedSocket* socket);

    // Sends every datagram written this pass and the held acknowledgements now due.
    void flush();
    // Microseconds until the next held acknowledgement is due (-1: none held).
    int64_t next_due_us() const;
    // When the oldest datagram this pass read from `host:port` (ENet's network-order
    // host, host-order port) reached the socket, as CLOCK_REALTIME nanoseconds;
    // 0 when none was read from it this pass.
    int64_t arrival_ns(uint32_t host, uint16_t port) const;
    // Forgets this pass's arrival times (the server calls it once it has used them).
    void clear_arrivals() { arrivals_.clear(); }
    const BatchStats& stats() const { return stats_; }

    // ENet's socket calls for this socket (see the definitions in the .cpp).
    int receive(_ENetAddress* address, void* data, size_t capacity);
    int send(const _ENetAddress& address, const void* const* parts, const size_t* sizes,
             size_t count);
    // Whether a received datagram is waiting in this layer (the kernel's queue may be empty).
    bool has_pending() const { return next_in_ < read_in_; }

    ~BatchedSocket();
    BatchedSocket(const BatchedSocket&) = delete;
    BatchedSocket& operator=(const BatchedSocket&) = delete;

  private:
    explicit BatchedSocket(int fd, int ack_delay_us);
    void read_batch();

    // The kernel's message headers for both directions, set up once: clearing
    // kilobytes of them on every call cost more than the calls' own bookkeeping.
    struct IoArrays;
    std::unique_ptr<IoArrays> io_;

    // A datagram to one peer being put together this pass (or held for later).
    struct Out {
        uint64_t key = 0;  // peer address
        uint32_t host = 0;
        uint16_t port = 0;
        bool ack_only = true;
        bool live = true;    // a held one that rode in another datagram is not
        int64_t due_us = 0;  // for a held acknowledgement
        std::vector<uint8_t> bytes;
    };

    // Adds ENet datagram `d` to `o` when both go to the same peer and fit in one.
    static bool merge_into(Out& o, const uint8_t* d, size_t n);
    // The live held acknowledgement for `key`, or nullptr.
    Out* held_for(uint64_t key);
    // Starts this pass's datagram to `key` with the bytes `d`.
    // A datagram to `key` holding d[0..n), on a spare buffer when one is kept.
    Out make_out(uint64_t key, const _ENetAddress& address, const uint8_t* d, size_t n);
    Out& new_out(uint64_t key, const _ENetAddress& address, const uint8_t* d, size_t n);
    // Hands `count` datagrams to the kernel, a batch per system call.
    void send_list(Out* const* list, size_t count);

    int fd_;
    int64_t ack_delay_us_;
    // Reading: one kernel batch, handed to ENet a datagram at a time.
    std::vector<uint8_t> in_buffers_;
    std::vector<int> in_sizes_;
    std::vector<uint32_t> in_hosts_;
    std::vector<uint16_t> in_ports_;
    std::vector<int64_t> in_times_;
    std::vector<uint8_t> in_flags_;  // 1: truncated (skipped)
    size_t read_in_ = 0, next_in_ = 0;
    FlatIndex arrivals_;
    // Writing: this pass's datagrams, one per peer, and the index of each peer's.
    std::vector<Out> out_;
    FlatIndex out_index_;
    // Held acknowledgements in the order they fall due (the delay is fixed), numbered
    // from held_base_; held_index_ gives each peer's, checked against the entry.
    std::deque<Out> held_;
    uint64_t held_base_ = 0;
    FlatIndex held_index_;
    std::vector<Out*> sending_;  // scratch of flush()
    std::vector<Out> spare_;     // emptied datagrams kept for their buffers
    BatchStats stats_;
};

}  // namespace srv
