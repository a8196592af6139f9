#include "server/room_server.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "server/peer_backlog.h"

namespace srv {

using namespace eng::wire;

namespace {

// ENet needs one global initialisation per process, whoever opens a host first.
void init_enet_once() {
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

std::string address_text(const ENetAddress& a) {
    char ip[64] = "?";
    enet_address_get_host_ip(&a, ip, sizeof ip);
    return ip;
}

// Service calls (each reading up to a few hundred datagrams) in one batched pass; a call
// that brought fewer than kFullRead events left the socket empty, so another is not tried.
constexpr int kReadsPerPass = 4;
constexpr int kFullRead = 128;
// A pass that brought at least this many events means the server is busy: the next one
// waits out the pass interval to take in more at once.
constexpr int kBusyPass = 4;
// How long shutdown waits for clients to acknowledge their goodbye.
constexpr int kShutdownGraceMs = 300;
// Seconds between sweeps of the host's slots.
constexpr double kSweepInterval = 0.05;

DatagramScreen::Limits screen_limits(const ServerConfig& c) {
    DatagramScreen::Limits l;
    l.max_message = kMaxClientMessageBytes;
    l.capacity = c.max_clients;
    l.max_per_address = c.max_per_address;
    l.reserved_slots = c.max_clients * c.reserved_percent / 100;
    l.few_per_address = c.few_per_address;
    l.max_total_waiting = c.max_total_waiting_bytes;
    return l;
}

}  // namespace

bool is_relayed_op(const uint8_t* data, size_t size) {
    return size > 0 &&
           (data[0] == static_cast<uint8_t>(Op::Rpc) || data[0] == static_cast<uint8_t>(Op::Pose));
}

RoomServer::RoomServer(ServerConfig config, ServerLog* log, std::unique_ptr<HostTuning> tuning,
                       LoopSetup setup)
    : config_(std::move(config)),
      own_log_(log ? nullptr : std::make_unique<ServerLog>(config_.log_level)),
      log_(log ? log : own_log_.get()),
      service_(config_, *this, *log_, std::move(setup.directory), std::move(setup.role)),
      screen_(screen_limits(config_), [this](SessionId id) { return service_.welcomed(id); }),
      tuning_(std::move(tuning)) {
    start_ =
        setup.clock_start >= 0
            ? setup.clock_start
            : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
}

LoopTotals RoomServer::totals() const {
    std::lock_guard lock(totals_mutex_);
    return totals_;
}

RoomServer::~RoomServer() {
    stop();
}

double RoomServer::now() const {
    // The server's clock, which is the room's network time: seconds since it started.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
               .count() -
           start_;
}

bool RoomServer::open(std::string* error) {
    if (host_) return true;
    init_enet_once();
    ENetAddress addr{};
    if (config_.bind == "0.0.0.0" || config_.bind == "*") {
        addr.host = ENET_HOST_ANY;
    } else if (enet_address_set_host(&addr, config_.bind.c_str()) != 0) {
        if (error) *error = "cannot resolve bind address '" + config_.bind + "'";
        return false;
    }
    addr.port = config_.port;
    host_ = enet_host_create(&addr, static_cast<size_t>(config_.max_clients), kChannelCount, 0, 0);
    if (!host_) {
        if (error)
            *error = "cannot listen on " + config_.bind + ":" + std::to_string(config_.port) +
                     " (in use, or not an address of this machine)";
        return false;
    }
    // Let our own checks see a too-long message (and close its sender) instead of ENet
    // silently assembling megabytes; and bound what one peer may park in the host.
    host_->maximumPacketSize = kMaxServerMessageBytes;
    host_->maximumWaitingData = config_.max_waiting_bytes;
    screen_.attach(*host_);
    // Every client's datagrams land in this one socket: a deep queue rides out a pass
    // that runs long instead of dropping (and resending) what arrives meanwhile. The
    // system may cap it lower (net.core.rmem_max).
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, 8 * 1024 * 1024);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, 8 * 1024 * 1024);
    if (tuning_) tuning_->host_opened(*host_);
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    log_->info("listening on " + config_.bind + ":" + std::to_string(port_) + " (up to " +
               std::to_string(config_.max_clients) + " clients" +
               (config_.app_version.empty() ? "" : ", game version " + config_.app_version) + ")");
    service_.listening(port_);
    return true;
}

void RoomServer::send(std::span<const SessionId> to, uint8_t channel, const Bytes& bytes) {
    if (!host_ || to.empty()) return;
    const enet_uint32 flags = channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    // One packet shared by every recipient; ENet counts its references.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (!packet) return;
    for (SessionId id : to) {
        auto it = peers_.find(id);
        if (it == peers_.end()) continue;
        PeerEntry& e = it->second;
        enet_peer_send(e.peer, channel, packet);
        const bool due = e.unmeasured_bytes >= config_.max_queue_bytes / 4 ||
                         e.unmeasured_messages >= config_.max_queue_messages / 4;
        e.unmeasured_bytes += bytes.size();
        ++e.unmeasured_messages;
        if (!due && (e.unmeasured_bytes >= config_.max_queue_bytes / 4 ||
                     e.unmeasured_messages >= config_.max_queue_messages / 4))
            to_measure_.push_back(id);
    }
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void RoomServer::close(SessionId id, ErrorCode reason) {
    auto it = peers_.find(id);
    if (it == peers_.end()) return;
    ENetPeer* peer = it->second.peer;
    const uint32_t code = kCloseCodeBase + static_cast<uint32_t>(reason);
    if (reason == ErrorCode::Backlogged) {
        // What it did not read is let go at once; only the reason still travels.
        enet_peer_disconnect(peer, code);
    } else {
        // Whatever was queued for it (the refusal, the reason) still goes out first.
        enet_peer_disconnect_later(peer, code);
    }
    peer->data = nullptr;
    peers_.erase(it);
}

void RoomServer::handle_event(ENetEvent& ev, double t, double arrival) {
    switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            const SessionId id = next_session_++;
            ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            peers_[id] = PeerEntry{ev.peer};
            // Poses are tiny and already rate-limited: ENet's throttle would only
            // drop them whenever round trips wobble.
            enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                         ENET_PEER_PACKET_THROTTLE_SCALE, 0);
            enet_peer_timeout(ev.peer, ENET_PEER_TIMEOUT_LIMIT,
                              static_cast<enet_uint32>(config_.peer_timeout_ms / 2),
                              static_cast<enet_uint32>(config_.peer_timeout_ms));
            service_.on_connect(id, address_text(ev.peer->address), t);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            if (ev.peer->data) {
                const auto id = static_cast<SessionId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                if (is_relayed_op(ev.packet->data, ev.packet->dataLength)) {
                    const int64_t landed = tuning_ ? tuning_->arrival_ns(ev.peer->address) : 0;
                    pass_arrivals_.push_back(landed > 0 ? landed / 1e9 + realtime_offset_
                                                        : arrival);
                }
                service_.on_receive(
                    id, ev.channelID,
                    std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength), t);
            }
            enet_packet_destroy(ev.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            if (ev.peer->data) {
                const auto id = static_cast<SessionId>(reinterpret_cast<uintptr_t>(ev.peer->data));
                peers_.erase(id);
                ev.peer->data = nullptr;
                service_.on_disconnect(id, ev.data != kGoodbyeCode, t);
            }
            break;
        }
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

int RoomServer::read_pass(int timeout_ms, double arrival) {
    ENetEvent ev;
    int handled = 0;
    int r = enet_host_service(host_, &ev, static_cast<enet_uint32>(timeout_ms));
    while (r > 0) {
        const double t = now();
        handle_event(ev, t, arrival < 0 ? t : arrival);
        ++handled;
        r = enet_host_check_events(host_, &ev);
    }
    if (r < 0) log_->error("the network layer reported an error while servicing");
    return handled;
}

void RoomServer::flush_pass() {
    enet_host_flush(host_);
    if (tuning_) tuning_->pass_flushed(*host_);
    const double sent = now();
    for (double a : pass_arrivals_) relay_.add(std::max(0.0, sent - a) * 1e6);
    pass_arrivals_.clear();
    if (tuning_) tuning_->pass_ended(*host_, sent);
}

void RoomServer::guard_pass(double t) {
    if (t - last_sweep_ >= kSweepInterval) {
        last_sweep_ = t;
        screen_.sweep(*host_, t);
        for (SessionId id : screen_.take_hoarders()) service_.on_oversized(id);
    }
    for (SessionId id : screen_.take_oversized()) service_.on_oversized(id);
    for (SessionId id : to_measure_) {
        auto it = peers_.find(id);
        if (it == peers_.end()) continue;
        const PeerBacklog b = backlog_of(*it->second.peer);
        it->second.unmeasured_bytes = 0;
        it->second.unmeasured_messages = 0;
        if (b.bytes > config_.max_queue_bytes || b.messages > config_.max_queue_messages)
            service_.on_backlogged(id);
    }
    to_measure_.clear();
}

void RoomServer::poll(int timeout_ms) {
    if (!host_) return;
    screen_.activate();
    if (tuning_) {
        timespec real{};
        clock_gettime(CLOCK_REALTIME, &real);
        realtime_offset_ = now() - (static_cast<double>(real.tv_sec) + real.tv_nsec / 1e9);
    }
    if (config_.pass_interval_us <= 0) {
        read_pass(timeout_ms, -1);
        const double t = now();
        service_.end_pass(t);
        guard_pass(t);
        flush_pass();
        if (config_.stats_interval > 0 && t - last_report_ >= config_.stats_interval) report(t);
        return;
    }
    // Batched passes: each walks every peer slot of the host, so under load they are
    // spaced at least pass_interval apart and each takes in everything that arrived
    // meanwhile. Everything read in a pass counts as arrived when the server woke for
    // it (or when the kernel took it in, if the tuning knows), so the relay latency
    // includes the wait.
    enet_uint32 ready = ENET_SOCKET_WAIT_RECEIVE;
    if (enet_socket_wait(host_->socket, &ready, static_cast<enet_uint32>(timeout_ms)) != 0)
        ready = 0;
    const double woke = now();
    // Only a busy server waits: a quiet one answers at once.
    if ((ready & ENET_SOCKET_WAIT_RECEIVE) && last_pass_events_ >= kBusyPass) {
        const double due = last_pass_ + config_.pass_interval_us / 1e6;
        if (woke < due) std::this_thread::sleep_for(std::chrono::duration<double>(due - woke));
    }
    last_pass_ = now();
    // ENet reads a few hundred datagrams per call; read on while more are waiting, but
    // not forever: what this pass caused must go out even when traffic never pauses.
    last_pass_events_ = 0;
    for (int i = 0; i < kReadsPerPass; ++i) {
        const int n = read_pass(0, woke);
        last_pass_events_ += n;
        if (n < kFullRead) break;
    }
    const double t = now();
    service_.end_pass(t);
    guard_pass(t);
    flush_pass();
    if (config_.stats_interval > 0 && t - last_report_ >= config_.stats_interval) report(t);
}

void RoomServer::report(double t) {
    const ServiceStats& s = service_.stats();
    const double span = t - last_report_;
    char line[512];
    std::snprintf(line, sizeof line,
                  "stats: %zu clients, %zu rooms; in %.0f msg/s, relayed %.0f msg/s; relay "
                  "latency p50 %s us, p99 %s us, max %.0f us; rate-limited %llu, refused "
                  "poses %llu, malformed %llu",
                  service_.session_count(), service_.room_count(),
                  static_cast<double>(s.messages_in - reported_.messages_in) / span,
                  static_cast<double>(s.relayed - reported_.relayed) / span,
                  percentile_text(relay_, 0.5).c_str(), percentile_text(relay_, 0.99).c_str(),
                  relay_.max(), static_cast<unsigned long long>(s.rate_limited),
                  static_cast<unsigned long long>(s.poses_refused),
                  static_cast<unsigned long long>(s.malformed));
    log_->info(line);
    if (tuning_) tuning_->report(*log_, span);
    relay_total_.merge(relay_);
    relay_.clear();
    reported_ = s;
    last_report_ = t;
    std::lock_guard lock(totals_mutex_);
    totals_ = LoopTotals{service_.session_count(), service_.room_count(), s, relay_total_.count()};
}

void RoomServer::run() {
    while (!stop_.load(std::memory_order_relaxed)) poll(50);
    close_all();
}

void RoomServer::close_all() {
    if (!host_) return;
    screen_.activate();
    service_.shutdown();
    for (auto& [id, entry] : peers_) {
        enet_peer_disconnect_later(
            entry.peer, kCloseCodeBase + static_cast<uint32_t>(ErrorCode::ServerShutdown));
        entry.peer->data = nullptr;
    }
    peers_.clear();
    enet_host_flush(host_);
    // Give clients a moment to acknowledge, so they learn why rather than time out.
    const double until = now() + kShutdownGraceMs / 1000.0;
    ENetEvent ev;
    while (now() < until) {
        int r = enet_host_service(host_, &ev, 10);
        if (r > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
        bool any = false;
        for (size_t i = 0; i < host_->peerCount; ++i)
            if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) any = true;
        if (!any) break;
    }
    if (config_.stats_interval > 0) {
        report(now());
        char line[160];
        std::snprintf(line, sizeof line,
                      "relay latency over the run: p50 %s us, p99 %s us, max %.0f us of %llu "
                      "calls and poses",
                      percentile_text(relay_total_, 0.5).c_str(),
                      percentile_text(relay_total_, 0.99).c_str(), relay_total_.max(),
                      static_cast<unsigned long long>(relay_total_.count()));
        log_->info(line);
    }
    if (tuning_) tuning_->host_closing(*host_);
    enet_host_destroy(host_);
    host_ = nullptr;
    log_->info("stopped");
}

bool RoomServer::start_thread(std::string* error) {
    if (thread_.joinable()) return true;
    if (!open(error)) return false;
    stop_.store(false);
    thread_ = std::thread([this] { run(); });
    return true;
}

void RoomServer::stop() {
    request_stop();
    if (thread_.joinable()) {
        thread_.join();
    } else {
        close_all();
    }
}

}  // namespace srv
