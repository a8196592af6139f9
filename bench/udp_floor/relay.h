// The relay half of kite-udp-floor: a process that does nothing with a datagram but
// hand it to the sender's partner, with the same batched kernel I/O the room server
// uses, so its CPU time is the floor under any UDP server design on this machine.
#pragma once

#include <atomic>
#include <cstdint>

namespace udp_floor {

// Counters the relay keeps in memory shared with the parent, which samples them.
struct RelayShared {
    std::atomic<uint64_t> datagrams_in{0}, datagrams_out{0};  // what went through the kernel
    std::atomic<uint64_t> waits{0};                           // poll calls
    std::atomic<uint64_t> receive_calls{0}, send_calls{0};    // recvmmsg, sendmmsg
    std::atomic<uint64_t> unpaired{0};  // no partner heard from yet, or not one of ours
    std::atomic<uint64_t> refused{0};   // datagrams the kernel would not take
    std::atomic<uint64_t> known{0};     // clients heard from at least once
    std::atomic<bool> stop{false};      // set by the parent to end the relay
};

// Counters in anonymous memory that survives fork() shared (nullptr on failure).
RelayShared* map_relay_shared();

// How the relay takes its datagrams in.
struct RelaySettings {
    int clients = 2000;  // senders number themselves below this
    int batch = 64;      // datagrams per recvmmsg (and at most per sendmmsg)
    // Under load a pass starts at least this long after the last one, as the room
    // server spaces its passes (0: each wake-up is served at once).
    int pass_interval_us = 500;
};

// Relays on bound socket `fd` until `shared->stop`: each datagram's first four bytes
// name its sender (a client index), whose partner is index ^ 1. Each batch read is
// relayed with one sendmmsg.
void run_relay(int fd, const RelaySettings& settings, RelayShared* shared);

}  // namespace udp_floor
