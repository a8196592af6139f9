// kite-server's transport: one ENet host and one event loop feeding the room
// service. A pass waits for traffic, hands every received message to the service,
// lets it send the lobby's changes, then flushes everything in one go. The same
// class runs the standalone server (run() on the main thread), the game's embedded
// server and the tests' servers (start_thread()). ENet is used as it comes, unless the
// owner hands in a HostTuning (kite-server does).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/datagram_screen.h"
#include "server/host_tuning.h"
#include "server/latency_histogram.h"
#include "server/outbox.h"
#include "server/room_service.h"
#include "server/server_config.h"
#include "server/server_log.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace srv {

// How a loop of a server with several fits in with the others.
struct LoopSetup {
    LoopRole role;
    // The loop's view of the room directory (nullptr: one of its own).
    std::unique_ptr<RoomDirectory> directory;
    // The steady clock's reading, seconds, that network time counts from (< 0: the
    // loop's start): loops of one process share it, so a client's time does not jump
    // when it moves between them.
    double clock_start = -1;
};

// A loop's counters at its last traffic summary, readable from any thread.
struct LoopTotals {
    size_t clients = 0;
    size_t rooms = 0;
    ServiceStats service;
    uint64_t relayed_measured = 0;  // relays whose latency was measured, over the run
};

class RoomServer : private Outbox {
  public:
    // `log` may be shared (not owned); nullptr gives the server a stderr log of its own.
    // `tuning` (owned; may be empty) is told of the host's life (see host_tuning.h).
    explicit RoomServer(ServerConfig config, ServerLog* log = nullptr,
                        std::unique_ptr<HostTuning> tuning = nullptr, LoopSetup setup = {});
    ~RoomServer() override;
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Binds the configured address and port; false with a reason when it cannot.
    bool open(std::string* error);
    // The port actually bound (useful with port 0).
    uint16_t port() const { return port_; }
    bool is_open() const { return host_ != nullptr; }

    // One pass of the loop, waiting at most `timeout_ms` for traffic.
    void poll(int timeout_ms);
    // Runs passes until stop is requested, then closes every connection.
    void run();
    // Asks run() to return; safe from a signal handler and from other threads.
    void request_stop() { stop_.store(true, std::memory_order_relaxed); }

    // Opens the server and runs it on a thread of its own.
    bool start_thread(std::string* error);
    // Stops the thread (if any) and closes every connection.
    void stop();

    // The service; read it only while the loop is not running on another thread.
    const RoomService& service() const { return service_; }
    const DatagramScreen& screen() const { return screen_; }
    // The counters as of the last summary (every stats interval, and at the end).
    LoopTotals totals() const;
    ServerLog& log() { return *log_; }

  private:
    // Outbox
    void send(std::span<const SessionId> to, uint8_t channel,
              const eng::wire::Bytes& bytes) override;
    void close(SessionId id, eng::wire::ErrorCode reason) override;

    double now() const;
    // Reads what arrived (waiting at most `timeout_ms`) and hands it to the service;
    // `arrival` (when >= 0) stamps every relayed message of the pass. Returns events read.
    int read_pass(int timeout_ms, double arrival);
    void handle_event(_ENetEvent& ev, double t, double arrival);
    void close_all();
    void report(double t);
    // Closes clients that do not read, sent too much at once, or hoard unfinished data.
    void guard_pass(double t);

    ServerConfig config_;
    std::unique_ptr<ServerLog> own_log_;
    ServerLog* log_;
    RoomService service_;
    _ENetHost* host_ = nullptr;
    uint16_t port_ = 0;
    struct PeerEntry {
        _ENetPeer* peer = nullptr;
        // Sent since its backlog was last measured; measuring walks ENet's lists, so
        // it waits until enough went out to matter.
        size_t unmeasured_bytes = 0;
        size_t unmeasured_messages = 0;
    };
    std::unordered_map<SessionId, PeerEntry> peers_;
    std::vector<SessionId> to_measure_;
    DatagramScreen screen_;
    double last_sweep_ = -1e9;
    SessionId next_session_ = 1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    double start_ = 0;

    // Ends a pass: everything queued goes out.
    void flush_pass();

    std::unique_ptr<HostTuning> tuning_;
    // Server clock minus the system's real-time clock, for the tuning's arrival stamps.
    double realtime_offset_ = 0;

    // Relay latency: from a call or pose reaching the server's socket (the tuning's
    // stamp when it has one, else the moment the server woke for it) to the datagrams
    // carrying what it caused being handed to the kernel.
    std::vector<double> pass_arrivals_;
    LatencyHistogram relay_, relay_total_;
    double last_report_ = 0;
    double last_pass_ = 0;
    int last_pass_events_ = 0;
    ServiceStats reported_;
    mutable std::mutex totals_mutex_;
    LoopTotals totals_;
};

// Whether the bytes start a message whose relay latency the server measures.
bool is_relayed_op(const uint8_t* data, size_t size);

}  // namespace srv
