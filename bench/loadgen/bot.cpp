#include "bot.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace loadgen {

using namespace eng::wire;

namespace {
const auto kStart = std::chrono::steady_clock::now();

// The servers of a run: the list given, or the one host and port.
std::vector<ServerAddress> servers_of(const RunSettings& s) {
    if (!s.servers.empty()) return s.servers;
    return {ServerAddress{s.host, s.port}};
}
}  // namespace

int64_t clock_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 kStart)
        .count();
}

Bot::Bot(int index, int room, bool creator, const RunSettings& settings,
         std::atomic<int>* room_created)
    : index_(index),
      room_(room),
      creator_(creator),
      settings_(settings),
      room_created_(room_created) {
    // Whole pairs go to one server, the rooms spread evenly over the list; crossing, the
    // joiners start on the next server.
    const std::vector<ServerAddress> servers = servers_of(settings);
    server_ = (static_cast<size_t>(room) + (settings.cross && !creator ? 1 : 0)) % servers.size();
    loop_ = servers[server_];
}

Bot::~Bot() {
    if (peer_) enet_peer_disconnect_now(peer_, kGoodbyeCode);
    if (host_) enet_host_destroy(host_);
}

bool Bot::start() {
    // Two peers: a hand-over's goodbye may still be under way while the next one opens.
    host_ = enet_host_create(nullptr, 2, kChannelCount, 0, 0);
    if (!host_) return false;
    host_->intercept = &Bot::on_datagram;
    for (size_t i = 0; i < host_->peerCount; ++i) host_->peers[i].data = this;
    return open();
}

bool Bot::open() {
    ENetAddress a{};
    enet_address_set_host(&a, loop_.host.c_str());
    a.port = loop_.port;
    peer_ = enet_host_connect(host_, &a, kChannelCount, 0);
    if (peer_) {
        peer_->data = this;
        // A dead server is given up within seconds, as the game's client does, not after
        // ENet's half a minute: the next server of the list is waiting.
        if (settings_.reconnect) enet_peer_timeout(peer_, ENET_PEER_TIMEOUT_LIMIT, 1000, 3000);
    }
    enet_host_flush(host_);
    return peer_ != nullptr;
}

void Bot::follow_handover(const Handover& m, Tally& tally) {
    ++tally.handovers;
    // The old end gets a goodbye and nothing else; the request waits in the ticket.
    enet_peer_disconnect(peer_, kGoodbyeCode);
    held_.clear();
    if (!m.host.empty()) loop_.host = m.host;
    loop_.port = m.port;
    ticket_ = m.ticket;
    if (!open()) on_lost(tally);
}

void Bot::on_lost(Tally& tally) {
    peer_ = nullptr;
    if (!ticket_.empty() || claiming_) ++tally.failed_handovers;
    ticket_.clear();
    claiming_ = false;
    if (phase_ != Phase::Failed) ++tally.failures;
    held_.clear();
    const std::vector<ServerAddress> servers = servers_of(settings_);
    // Each server of the list gets a few tries before the bot gives up.
    if (!settings_.reconnect || ++failed_tries_ > 3 * static_cast<int>(servers.size())) {
        phase_ = Phase::Failed;
        return;
    }
    ++tally.reconnects;
    server_ = (server_ + 1) % servers.size();
    loop_ = servers[server_];
    players_ = 0;
    phase_ = open() ? Phase::Connecting : Phase::Failed;
}

int Bot::socket_fd() const {
    return host_ ? static_cast<int>(host_->socket) : -1;
}

int Bot::on_datagram(ENetHost* host, ENetEvent*) {
    // Every peer of a bot's host knows the bot.
    for (size_t i = 0; i < host->peerCount; ++i) {
        if (auto* self = static_cast<Bot*>(host->peers[i].data)) {
            self->hand_over();
            break;
        }
    }
    return 0;
}

void Bot::hand_over() {
    holding_ = false;
    for (auto& [bytes, reliable] : held_) send(bytes, reliable);
    held_.clear();
}

void Bot::send(const Bytes& b, bool reliable) {
    if (!peer_ || b.empty()) return;
    if (holding_) {
        held_.emplace_back(b, reliable);
        return;
    }
    ENetPacket* p =
        enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    enet_peer_send(peer_, reliable ? kReliableChannel : kUnreliableChannel, p);
}

void Bot::flush() {
    hand_over();
    if (host_) enet_host_flush(host_);
}

void Bot::receive(Tally& tally, int64_t window_start, int64_t window_end) {
    if (!host_) return;
    ENetEvent ev;
    while (enet_host_service(host_, &ev, 0) > 0) {
        // A connection left behind by a hand-over has nothing more to say.
        if (ev.peer != peer_) {
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            continue;
        }
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
            enet_peer_throttle_configure(peer_, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                         ENET_PEER_PACKET_THROTTLE_SCALE, 0);
            send(encode(Hello{kProtocolVersion, "load", "bot" + std::to_string(index_)}), true);
        } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
            auto m = decode_server_message(
                std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
            enet_packet_destroy(ev.packet);
            if (m) on_message(*m, tally, window_start, window_end);
        } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
            on_lost(tally);
        }
    }
}

void Bot::on_message(const ServerMessage& msg, Tally& tally, int64_t window_start,
                     int64_t window_end) {
    const int64_t now = clock_us();
    auto in_window = [&](int64_t sent) { return sent >= window_start && sent < window_end; };
    if (auto* r = std::get_if<RpcEvent>(&msg)) {
        if (r->args.size() == 4) {
            const int64_t sent = std::get<int32_t>(r->args[3]);
            if (in_window(sent)) {
                ++tally.rpcs_received;
                tally.rpc_latency.add(static_cast<double>(now - sent));
            }
        }
    } else if (auto* p = std::get_if<PoseEvent>(&msg)) {
        const int64_t sent = static_cast<int64_t>(p->pose.time * 1e6);
        if (in_window(sent)) {
            ++tally.poses_received;
            tally.pose_latency.add(static_cast<double>(now - sent));
        }
    } else if (std::holds_alternative<Welcome>(msg)) {
        failed_tries_ = 0;
        if (ticket_.empty()) {
            phase_ = Phase::Welcomed;
        } else {
            send(encode(ClaimTicket{ticket_}), true);
            ticket_.clear();
            claiming_ = true;
        }
    } else if (auto* h = std::get_if<Handover>(&msg)) {
        follow_handover(*h, tally);
    } else if (auto* j = std::get_if<RoomJoined>(&msg)) {
        claiming_ = false;
        actor_ = j->local_actor;
        players_ = static_cast<int>(j->room.members.size());
        view_ = actor_ * kViewsPerActor + 1;
        phase_ = Phase::InRoom;
        if (creator_) room_created_->store(generation_, std::memory_order_release);
        // The player's kite, so its poses are accepted.
        send(encode(Instantiate{{view_, 1, "Player", {0, 5, 0}, {0, 0, 0, 1}, {}}}), true);
    } else if (std::holds_alternative<PlayerJoined>(msg)) {
        ++players_;
    } else if (std::holds_alternative<PlayerLeft>(msg)) {
        --players_;
    } else if (auto* f = std::get_if<OpFailed>(&msg)) {
        ++tally.failures;
        if (claiming_) ++tally.failed_handovers;
        claiming_ = false;
        std::fprintf(stderr, "bot %d: %s refused: %s\n", index_,
                     std::string(op_name(static_cast<Op>(f->request))).c_str(), f->reason.c_str());
        if (phase_ == Phase::Joining) phase_ = Phase::Failed;
    }
}

void Bot::frame(int64_t now, int64_t window_start, int64_t window_end, Tally& tally) {
    const bool sending = now >= window_start && now < window_end;
    if (phase_ == Phase::Welcomed) {
        // Each match of the pair has a room of its own: the one a lost server had may
        // still be listed a while.
        auto name = [&](int generation) {
            return "load-" + std::to_string(room_) + "-" + std::to_string(generation);
        };
        const int open = room_created_->load(std::memory_order_acquire);
        if (creator_) {
            RoomOptions o;
            o.max_players = 2;
            o.visible = false;  // a private match: nothing for a lobby to list
            generation_ = std::max(generation_, open) + 1;
            send(encode(CreateRoom{name(generation_), o}), true);
            phase_ = Phase::Joining;
        } else if (open > generation_) {
            generation_ = open;
            send(encode(JoinRoom{name(generation_)}), true);
            phase_ = Phase::Joining;
        }
    }
    if (phase_ == Phase::InRoom && players_ >= 2) {
        phase_ = Phase::Ready;
        // Spread the bots' schedules so they do not all send in the same frame.
        next_rpc_ = now + (index_ * 7919) % static_cast<int64_t>(1e6 / settings_.rpc_rate);
        next_pose_ = now + (index_ * 104729) % static_cast<int64_t>(1e6 / settings_.pose_rate);
    }
    if (phase_ != Phase::Ready) return;
    const int64_t rpc_period = static_cast<int64_t>(1e6 / settings_.rpc_rate);
    const int64_t pose_period = static_cast<int64_t>(1e6 / settings_.pose_rate);
    if (!sending) {
        // Keep the schedule's phase without saving up a burst for the window's start.
        while (next_rpc_ <= now) next_rpc_ += rpc_period;
        while (next_pose_ <= now) next_pose_ += pose_period;
        return;
    }
    // The sent time is taken as the frame sends, like the game's client at frame end.
    while (next_rpc_ <= now) {
        const int64_t t = clock_us();
        if (t >= window_end) return;
        send(encode(Rpc{view_,
                        "SendKhech_Dhil_Data",
                        Target::Others,
                        {12.5f, std::string("Dhil"), int32_t{seq_++}, static_cast<int32_t>(t)}}),
             true);
        ++tally.rpcs_sent;
        next_rpc_ += rpc_period;
    }
    while (next_pose_ <= now) {
        const int64_t us = clock_us();
        if (us >= window_end) return;
        const double t = static_cast<double>(us) / 1e6;
        send(encode(Pose{{view_, t, {1.5f, 6.0f, 9.25f}, {0, 0.38f, 0, 0.92f}}}), false);
        ++tally.poses_sent;
        next_pose_ += pose_period;
    }
}

}  // namespace loadgen
