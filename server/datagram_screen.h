// Looks at every datagram before ENet does, so that what a stranger sends costs the
// server nothing it keeps: ENet sets a whole packet's memory aside for its first
// fragment and holds it until the packet completes, and gives every handshake a slot.
// The screen
// - drops fragments from connections that have not finished the room handshake (a
//   hello is never fragmented), and fragments while the server as a whole holds too
//   much unfinished data;
// - reports a connection that starts a message past the client bound, so the service
//   closes it with a reason instead of ENet dropping the message quietly;
// - caps the connections and the handshakes under way one address holds, and once
//   the slots run short keeps the reserved share for addresses that hold few;
// - resets handshakes that stall half-way (a slot held by a client that never answers).
// Runs on the server's loop thread, inside ENet's servicing of its host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "server/outbox.h"

struct _ENetHost;
struct _ENetEvent;

namespace srv {

struct ScreenStats {
    uint64_t fragments_dropped = 0;  // fragments refused (no handshake, or over budget)
    uint64_t connects_refused = 0;   // handshakes refused for their address
    uint64_t handshakes_reset = 0;   // half-open handshakes given up
};

class DatagramScreen {
  public:
    struct Limits {
        size_t max_message = 0;   // bytes of one client message
        int capacity = 0;         // connection slots of the host
        int max_per_address = 0;  // 0: any number
        int reserved_slots = 0;
        int few_per_address = 1;
        size_t max_total_waiting = 0;  // unfinished bytes held for every peer together
        double handshake_timeout = 2;  // seconds a half-open handshake may hold a slot
    };
    using Welcomed = std::function<bool(SessionId)>;

    DatagramScreen(const Limits& limits, Welcomed welcomed);

    // Puts the screen in front of the host's datagrams.
    void attach(_ENetHost& host);
    // Screens the datagrams of the calling thread's ENet servicing until the next call.
    void activate();

    // Counts the slots per address and the unfinished data, and gives up stalled
    // handshakes; cheap enough to run every few passes.
    void sweep(_ENetHost& host, double now);
    // Sessions seen starting a message past the bound since the last call.
    std::vector<SessionId> take_oversized();
    // Sessions holding unfinished data while the whole server holds too much.
    std::vector<SessionId> take_hoarders();
    const ScreenStats& stats() const { return stats_; }

  private:
    static int intercept(_ENetHost* host, _ENetEvent* event);
    // 1: drop the datagram; 0: ENet takes it.
    int screen(_ENetHost& host);
    bool admit_connect(const _ENetHost& host, uint32_t address);
    void recount(const _ENetHost& host, uint32_t address);

    Limits limits_;
    Welcomed welcomed_;
    // Handshakes one address may have under way at once.
    static constexpr int kHandshakesPerAddress = 2;

    std::unordered_map<uint32_t, int> per_address_;  // slots held, by IPv4 host
    std::unordered_map<uint32_t, int> handshakes_;   // of them, handshakes under way
    int used_ = 0;
    size_t total_waiting_ = 0;
    std::vector<double> pending_since_;  // by slot: when its handshake began (<0: none)
    std::vector<SessionId> oversized_, hoarders_;
    ScreenStats stats_;
};

}  // namespace srv
