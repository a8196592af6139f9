// One simulated player: a real ENet connection speaking the room protocol, doing
// what a player does in a match (remote calls and pose updates at fixed rates, sent
// on the game client's send tick, one flush a tick), and timing what its room
// partner sends it. Sent to another loop or server, it follows as the game's client
// does; with reconnecting on, a lost server sends it to the next one to pair again.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/codec.h"
#include "server/latency_histogram.h"

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace loadgen {

struct ServerAddress {
    std::string host;
    uint16_t port = 0;
};

// What every bot of one run shares (read-only once the run starts).
struct RunSettings {
    std::string host = "127.0.0.1";
    uint16_t port = 7777;
    // The servers the rooms are spread over (empty: host:port alone).
    std::vector<ServerAddress> servers;
    // A bot whose connection is lost connects to the next server and pairs again.
    bool reconnect = false;
    // The two bots of a pair start on neighbouring servers of the list, so the joiner
    // finds the room through the shared directory and is handed to the other server.
    bool cross = false;
    double rpc_rate = 20;
    double pose_rate = 15;
    // Send ticks a second, as the game's client: a tick takes in what arrived, then sends
    // its calls and poses in one flush (0: every 60 Hz frame, and the socket is looked at
    // without pause).
    double send_rate = 20;
};

// Counts and latencies of one thread's bots, merged at the end.
struct Tally {
    uint64_t rpcs_sent = 0, rpcs_received = 0;
    uint64_t poses_sent = 0, poses_received = 0;
    uint64_t failures = 0;  // refused requests, lost connections
    uint64_t handovers = 0, failed_handovers = 0;
    uint64_t reconnects = 0;
    srv::LatencyHistogram rpc_latency, pose_latency;
};

// Microseconds since the load generator started (shared clock of all bots).
int64_t clock_us();

class Bot {
  public:
    enum class Phase { Connecting, Welcomed, Joining, InRoom, Ready, Failed };

    // `room_created`, shared by the pair, holds the generation of the pair's room now
    // open (0: none yet); each match after a lost server opens the next one.
    Bot(int index, int room, bool creator, const RunSettings& settings,
        std::atomic<int>* room_created);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Opens the connection.
    bool start();
    // Takes in what arrived (and acknowledges it).
    void receive(Tally& tally, int64_t window_start, int64_t window_end);
    // One frame: handshake steps and, inside the measured window, the calls and
    // poses now due (only what is sent inside the window is counted).
    void frame(int64_t now_us, int64_t window_start, int64_t window_end, Tally& tally);
    void flush();
    // On the send tick: what the frame queued is held, then handed to ENet when the
    // first datagram is taken in, so it leaves with that datagram's acknowledgement
    // (or at the flush when nothing came).
    void hold_sends(bool hold) { holding_ = hold; }
    void hand_over();
    int socket_fd() const;
    Phase phase() const { return phase_; }
    // When this bot's next frame is due (each bot keeps its own phase, as real
    // players' frames do not line up).
    int64_t next_frame = 0;

  private:
    // Opens a connection to the current loop on the bot's host.
    bool open();
    void follow_handover(const eng::wire::Handover& m, Tally& tally);
    // The current connection ended: pair again elsewhere, or give up.
    void on_lost(Tally& tally);
    void send(const eng::wire::Bytes& b, bool reliable);
    static int on_datagram(_ENetHost* host, _ENetEvent* event);
    void on_message(const eng::wire::ServerMessage& m, Tally& tally, int64_t window_start,
                    int64_t window_end);

    int index_, room_;
    bool creator_;
    size_t server_ = 0;      // index into the run's servers
    ServerAddress loop_;     // where the connection goes: a server, or a loop it sent us to
    std::string ticket_;     // a hand-over under way: presented after the next welcome
    bool claiming_ = false;  // a ticket was presented; its answer is due
    int generation_ = 0;     // of the pair's room this bot is (or was last) in
    int failed_tries_ = 0;   // connections lost in a row without a welcome
    const RunSettings& settings_;
    std::atomic<int>* room_created_;
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    Phase phase_ = Phase::Connecting;
    int actor_ = 0;
    int players_ = 0;
    int32_t view_ = 0;
    int64_t next_rpc_ = 0, next_pose_ = 0;
    int32_t seq_ = 0;
    bool holding_ = false;
    std::vector<std::pair<eng::wire::Bytes, bool>> held_;  // (message, reliable)
};

}  // namespace loadgen
