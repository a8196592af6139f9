#include "platform/net/room_client.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <type_traits>

#include "platform/net/engine_net_world.h"
#include "platform/net/local_address.h"
#include "platform/net/local_server.h"
#include "platform/net/wire_convert.h"

namespace eng {

using namespace wire;

namespace {

void init_enet_once() {
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

// Quick pings after the welcome, so network time is good from the first seconds.
constexpr int kEarlyPings = 5;
constexpr double kEarlyPingSpacing = 0.1;
// A room-wide scene that never becomes active stops holding the queue after this long.
constexpr double kSceneLoadPatience = 30;

DisconnectCause cause_of_close(uint32_t data) {
    if (data < kCloseCodeBase) return DisconnectCause::Lost;
    switch (static_cast<ErrorCode>(data - kCloseCodeBase)) {
        case ErrorCode::ServerShutdown:
            return DisconnectCause::ServerClosed;
        case ErrorCode::ProtocolMismatch:
        case ErrorCode::VersionMismatch:
        case ErrorCode::ServerFull:
            return DisconnectCause::Refused;
        default:
            return DisconnectCause::Kicked;
    }
}

}  // namespace

const char* to_string(ClientState s) {
    switch (s) {
        case ClientState::Disconnected:
            return "disconnected";
        case ClientState::Connecting:
            return "connecting";
        case ClientState::Connected:
            return "connected";
        case ClientState::JoiningLobby:
            return "joining lobby";
        case ClientState::InLobby:
            return "in lobby";
        case ClientState::JoiningRoom:
            return "joining room";
        case ClientState::InRoom:
            return "in room";
        case ClientState::LeavingRoom:
            return "leaving room";
        case ClientState::Reconnecting:
            return "reconnecting";
    }
    return "?";
}

const char* to_string(DisconnectCause c) {
    switch (c) {
        case DisconnectCause::None:
            return "none";
        case DisconnectCause::ClientRequest:
            return "disconnect requested";
        case DisconnectCause::ConnectFailed:
            return "nobody answered";
        case DisconnectCause::Refused:
            return "refused by the service";
        case DisconnectCause::ServerClosed:
            return "the service shut down";
        case DisconnectCause::Kicked:
            return "closed by the service";
        case DisconnectCause::Lost:
            return "connection lost";
    }
    return "?";
}

RoomClient::RoomClient(ClientSettings settings, NetWorld* world)
    : settings_(std::move(settings)),
      world_(world),
      epoch_(std::chrono::steady_clock::now()),
      loop_host_(settings_.host),
      loop_port_(settings_.port) {
    if (!world_) {
        own_world_ = std::make_unique<EngineNetWorld>();
        world_ = own_world_.get();
    }
}

RoomClient::~RoomClient() {
    if (peer_) {
        enet_peer_disconnect_now(peer_, kGoodbyeCode);
        peer_ = nullptr;
    }
    if (host_) enet_host_destroy(host_);
    host_ = nullptr;
    embedded_.reset();
}

double RoomClient::local_now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

bool RoomClient::connected() const {
    // A hand-over keeps the game's connection: the move is the client's business.
    return (welcomed_ && peer_ != nullptr) || handoff_.has_value();
}

bool RoomClient::send_bytes(const Bytes& b, uint8_t channel, std::string_view what,
                            bool handshake) {
    if (b.empty()) {
        std::fprintf(stderr, "net: %.*s not sent: a field is out of the protocol's bounds\n",
                     static_cast<int>(what.size()), what.data());
        return false;
    }
    // On the way to another loop, what the game sends waits for the new connection;
    // a pose would be stale by then.
    if (handoff_ && !handshake) {
        if (channel != kReliableChannel) return false;
        handoff_->held.push_back({b, channel});
        return true;
    }
    // Nothing but the handshake goes out before the welcome.
    if (!peer_ || (!welcomed_ && !handshake)) return false;
    if (!handshake) {
        outbox_.push_back({b, channel});
        return true;
    }
    ENetPacket* p = enet_packet_create(b.data(), b.size(),
                                       channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!p) return false;
    if (enet_peer_send(peer_, channel, p) != 0) {
        enet_packet_destroy(p);
        return false;
    }
    return true;
}

uint32_t RoomClient::datagrams_sent() const {
    return host_ ? host_->totalSentPackets : 0;
}

bool RoomClient::tick_due() const {
    return settings_.send_rate <= 0 || local_now() >= next_tick_;
}

void RoomClient::hand_over_outbox() {
    if (peer_) {
        for (const Outgoing& o : outbox_) {
            ENetPacket* p =
                enet_packet_create(o.bytes.data(), o.bytes.size(),
                                   o.channel == kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0);
            if (p && enet_peer_send(peer_, o.channel, p) != 0) enet_packet_destroy(p);
        }
    }
    outbox_.clear();
}

int RoomClient::on_datagram(ENetHost* host, ENetEvent*) {
    // Every peer of the client's host knows its client (two during a hand-over).
    RoomClient* self = nullptr;
    for (size_t i = 0; i < host->peerCount && !self; ++i)
        self = static_cast<RoomClient*>(host->peers[i].data);
    if (self && self->hand_over_on_receipt_) {
        self->hand_over_on_receipt_ = false;
        self->hand_over_outbox();
    }
    return 0;  // ENet reads it as usual
}

void RoomClient::send_tick() {
    if (!host_) return;
    hand_over_on_receipt_ = false;
    hand_over_outbox();
    enet_host_flush(host_);
    if (settings_.send_rate > 0) {
        const double period = 1.0 / settings_.send_rate;
        const double now = local_now();
        next_tick_ += period;
        // A long frame skips the ticks it missed rather than sending them in a burst.
        if (next_tick_ <= now) next_tick_ = now + period;
    }
}

void RoomClient::add_listener(MultiplayerListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void RoomClient::remove_listener(MultiplayerListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void RoomClient::set_server(std::string host, uint16_t port) {
    settings_.host = std::move(host);
    settings_.port = port;
    loop_host_ = settings_.host;
    loop_port_ = settings_.port;
}

bool RoomClient::serving_embedded() const {
    return embedded_ && embedded_->running();
}

void RoomClient::set_nickname(std::string nickname) {
    nickname_ = std::move(nickname);
    if (nickname_.size() > kMaxNicknameBytes) nickname_.resize(kMaxNicknameBytes);
    if (room_) {
        if (auto it = room_->members.find(room_->local_actor); it != room_->members.end())
            it->second.nickname = nickname_;
    }
    if (connected() && send(SetNickname{nickname_}) && !handoff_) told_nickname_ = nickname_;
}

// ---- connecting ----

bool RoomClient::connect() {
    if (peer_ || reconnecting_) return true;
    leaving_ = false;
    tried_embedded_ = false;
    // A place to take back lives where it was; anything else starts at the configured server.
    if (!rejoin_) {
        loop_host_ = settings_.host;
        loop_port_ = settings_.port;
    }
    return start_attempt();
}

bool RoomClient::open_connection() {
    init_enet_once();
    if (!host_) {
        // Two peers: during a hand-over the old connection says goodbye while the new opens.
        host_ = enet_host_create(nullptr, 2, kChannelCount, 0, 0);
        if (!host_) {
            last_error_ = "cannot open a network socket";
            return false;
        }
        host_->intercept = &RoomClient::on_datagram;
        for (size_t i = 0; i < host_->peerCount; ++i) host_->peers[i].data = this;
    }
    ENetAddress addr{};
    if (enet_address_set_host(&addr, loop_host_.c_str()) != 0) {
        last_error_ = "cannot resolve " + loop_host_;
        std::fprintf(stderr, "net: %s\n", last_error_.c_str());
        return false;
    }
    addr.port = loop_port_;
    peer_ = enet_host_connect(host_, &addr, kChannelCount, 0);
    if (!peer_) {
        last_error_ = "no connection slot";
        return false;
    }
    peer_->data = this;
    transport_up_ = false;
    welcomed_ = false;
    return true;
}

bool RoomClient::start_attempt() {
    if (!open_connection()) return false;
    state_ = ClientState::Connecting;
    attempt_started_ = local_now();
    enet_host_flush(host_);
    return true;
}

void RoomClient::disconnect() {
    reconnecting_ = false;
    if (!peer_) {
        handoff_.reset();
        state_ = ClientState::Disconnected;
        return;
    }
    leaving_ = true;
    if (!transport_up_) {
        // Still connecting: ENet drops such a peer silently, so report it here.
        enet_peer_reset(peer_);
        peer_ = nullptr;
        on_transport_lost(kGoodbyeCode);
        return;
    }
    // What the game queued still goes, before the goodbye: ENet lets go of whatever
    // arrives with a goodbye, so that waits for the queue's acknowledgements.
    const bool queued = !outbox_.empty();
    send_tick();
    if (queued) {
        enet_peer_disconnect_later(peer_, kGoodbyeCode);
    } else {
        enet_peer_disconnect(peer_, kGoodbyeCode);
    }
    enet_host_flush(host_);
}

void RoomClient::drop_connection() {
    if (!peer_) return;
    // No goodbye goes out: the service sees silence and times the player out.
    enet_peer_reset(peer_);
    peer_ = nullptr;
    settings_.reconnect = false;
    on_transport_lost(0);
}

void RoomClient::check_connect_timeout() {
    if (state_ != ClientState::Connecting || !peer_) return;
    if (local_now() - attempt_started_ < settings_.connect_timeout) return;
    enet_peer_reset(peer_);
    peer_ = nullptr;
    // Nobody at a local address: serve the rooms from this game (only where the player
    // pointed it, not on a loop the service sent us to).
    const bool configured = loop_host_ == settings_.host && loop_port_ == settings_.port;
    if (!transport_up_ && configured && settings_.embedded_server && settings_.local_server &&
        !tried_embedded_ && !embedded_ && is_local_address(settings_.host)) {
        tried_embedded_ = true;
        std::unique_ptr<LocalServer> server = settings_.local_server();
        std::string why;
        if (server->start(settings_.host, settings_.port, &why)) {
            std::fprintf(stderr, "net: nobody answered at %s:%u; serving rooms from this game\n",
                         settings_.host.c_str(), settings_.port);
            embedded_ = std::move(server);
        } else {
            // Perhaps another game on this machine took the port a moment ago.
            std::fprintf(stderr, "net: no embedded server: %s; trying the address again\n",
                         why.c_str());
        }
        start_attempt();
        return;
    }
    last_error_ = transport_up_ ? "the service did not welcome us" : "nobody answered";
    on_transport_lost(transport_up_ ? 0 : UINT32_MAX);
}

void RoomClient::on_transport_lost(uint32_t data) {
    const bool never_welcomed = !welcomed_;
    const bool was_retrying = reconnecting_;
    // A request handed to another loop that never got its answer fails with the line.
    std::optional<Op> unanswered = claimed_;
    if (handoff_) {
        unanswered = handoff_->request;
        // We never got onto the new loop: a retry goes back to the one we were on.
        loop_host_ = handoff_->from_host;
        loop_port_ = handoff_->from_port;
    }
    handoff_.reset();
    claimed_.reset();
    peer_ = nullptr;
    transport_up_ = false;
    welcomed_ = false;
    if (leaving_) {
        cause_ = DisconnectCause::ClientRequest;
    } else if (unanswered && (data < kCloseCodeBase || data == UINT32_MAX)) {
        // The game never asked for this connection: to it, its line was lost.
        cause_ = DisconnectCause::Lost;
    } else if (data == UINT32_MAX || (never_welcomed && data < kCloseCodeBase)) {
        cause_ = DisconnectCause::ConnectFailed;
    } else {
        cause_ = cause_of_close(data);
    }
    // Whatever still waits belonged to the connection; only the reasons are worth a look.
    for (const ServerMessage& m : inbox_) {
        if (auto* r = std::get_if<Refused>(&m)) last_error_ = r->reason;
        if (auto* n = std::get_if<Notice>(&m)) last_error_ = n->text;
    }
    inbox_.clear();
    outbox_.clear();
    pong_awaited_since_ = -1;
    loading_scene_.clear();
    const bool had_room = room_.has_value();
    const bool had_lobby = in_lobby_;
    // A lost connection may take its place back within the service's grace.
    if (room_ && !leaving_ && cause_ == DisconnectCause::Lost && !room_->rejoin_secret.empty())
        rejoin_ = Rejoin{room_->name, room_->local_actor, room_->rejoin_secret};
    else if (leaving_)
        rejoin_.reset();
    clear_room();
    in_lobby_ = false;
    room_list_.clear();
    list_changes_.clear();
    pending_ = Pending::None;
    clock_.reset();
    state_ = ClientState::Disconnected;
    const bool retry =
        settings_.reconnect && !leaving_ &&
        (cause_ == DisconnectCause::Lost || cause_ == DisconnectCause::ServerClosed ||
         (reconnecting_ && cause_ == DisconnectCause::ConnectFailed));
    if (retry) {
        if (!reconnecting_) rejoin_lobby_ = had_lobby;
        const double wait = backoff_.next();
        reconnecting_ = wait >= 0;
        if (reconnecting_) {
            state_ = ClientState::Reconnecting;
            reconnect_at_ = local_now() + wait;
        }
    } else {
        reconnecting_ = false;
    }
    const bool asked_to_leave = leaving_;
    leaving_ = false;
    if (unanswered && !asked_to_leave) {
        const std::string why = last_error_.empty() ? to_string(cause_) : last_error_;
        fail_request(*unanswered, ErrorCode::None, why);
    }
    if (had_room) notify([](MultiplayerListener& l) { l.on_left_room(); });
    if (had_lobby) notify([](MultiplayerListener& l) { l.on_left_lobby(); });
    // Listeners hear of the loss, and of giving up, but not of every failed retry.
    if (!was_retrying || !reconnecting_) {
        const DisconnectCause c = cause_;
        notify([c](MultiplayerListener& l) { l.on_disconnected(c); });
    }
}

void RoomClient::check_reconnect() {
    if (!reconnecting_ || peer_ || local_now() < reconnect_at_) return;
    if (!start_attempt()) {
        const double wait = backoff_.next();
        reconnecting_ = wait >= 0;
        reconnect_at_ = local_now() + std::max(0.0, wait);
        if (!reconnecting_) state_ = ClientState::Disconnected;
    }
}

// ---- servicing ----

void RoomClient::pump_network() {
    if (!host_) return;
    ENetEvent ev;
    while (host_ && enet_host_service(host_, &ev, 0) > 0) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (ev.peer != peer_) break;
                transport_up_ = true;
                // Poses must not be thinned out by ENet whenever round trips wobble.
                enet_peer_throttle_configure(peer_, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_SCALE, 0);
                hello_sent_ = local_now();
                // The ticket was issued to the name the old loop knew.
                told_nickname_ = handoff_ ? handoff_->nickname : nickname_;
                send(Hello{kProtocolVersion, settings_.app_version, told_nickname_});
                enet_host_flush(host_);
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                // After a hand-over the old connection has nothing more to say to us.
                if (ev.peer != peer_) {
                    enet_packet_destroy(ev.packet);
                    break;
                }
                std::string why;
                auto msg = decode_server_message(
                    std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength), &why);
                enet_packet_destroy(ev.packet);
                if (!msg) {
                    std::fprintf(stderr, "net: the service sent a malformed message (%s)\n",
                                 why.c_str());
                    break;
                }
                // A move to another loop, and its welcome, happen under the game's feet.
                if (auto* h = std::get_if<Handover>(&*msg)) {
                    follow_handover(*h);
                    break;
                }
                if (auto* w = std::get_if<Welcome>(&*msg); w && handoff_) {
                    on_handover_welcome(*w);
                    break;
                }
                // Clock answers are timed on arrival, whatever the queue is doing.
                if (auto* pong = std::get_if<Pong>(&*msg)) {
                    pong_awaited_since_ = -1;
                    clock_.add_sample(pong->client_time, pong->server_time, local_now());
                    break;
                }
                // A server that says it stops is gone: no need to wait for the silence.
                if (auto* n = std::get_if<Notice>(&*msg);
                    n && n->code == ErrorCode::ServerShutdown) {
                    last_error_ = n->text;
                    enet_peer_reset(peer_);
                    peer_ = nullptr;
                    on_transport_lost(kCloseCodeBase +
                                      static_cast<uint32_t>(ErrorCode::ServerShutdown));
                    return;
                }
                // A pose is only worth its moment: none are kept while the queue waits.
                const bool held = !queue_running_ || !loading_scene_.empty();
                if (held && std::holds_alternative<PoseEvent>(*msg)) break;
                inbox_.push_back(std::move(*msg));
                if (inbox_.size() > settings_.max_held_messages) {
                    std::fprintf(stderr, "net: %zu messages held; giving up the connection\n",
                                 inbox_.size());
                    enet_peer_disconnect(peer_, kGoodbyeCode);
                }
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                if (ev.peer == peer_) on_transport_lost(ev.data);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

void RoomClient::service() {
    // Between send ticks the socket is left alone (its acknowledgements then ride with the
    // tick), except while connecting and while a clock answer is due: that one is timed
    // on arrival.
    const double now = local_now();
    const bool tick = tick_due();
    const bool pong_due = pong_awaited_since_ >= 0 && now - pong_awaited_since_ < 1.0;
    const bool look = tick || !welcomed_ || pong_due;
    hand_over_on_receipt_ = tick;
    if (look) pump_network();
    check_connect_timeout();
    check_handover_timeout();
    check_reconnect();
    if (!loading_scene_.empty() && (world_->active_scene() == loading_scene_ ||
                                    local_now() - loading_since_ > kSceneLoadPatience)) {
        loading_scene_.clear();
        // A finished load runs the queue again, also when the game paused it for the
        // reload: the new scene is where the room's messages now belong.
        queue_running_ = true;
    }
    dispatch();
    send_pings();
    // Another look between ticks: an answer that arrived while we were busy counts from
    // now, not from next frame (clock samples stay tight).
    if (look && !tick) pump_network();
    // What the callbacks queued, and all of it when nothing arrived, goes now.
    if (tick) send_tick();
}

void RoomClient::flush() {
    if (tick_due()) send_tick();
}

void RoomClient::dispatch() {
    while (!inbox_.empty() && queue_running_ && loading_scene_.empty()) {
        ServerMessage msg = std::move(inbox_.front());
        inbox_.pop_front();
        apply(msg);
    }
}

void RoomClient::send_pings() {
    if (!welcomed_ || !peer_) return;
    const double now = local_now();
    if (now < next_ping_) return;
    // Sent at once, outside the tick, so the send time is the time it left.
    const Bytes ping = encode(Ping{now});
    if (ENetPacket* p = enet_packet_create(ping.data(), ping.size(), 0)) {
        if (enet_peer_send(peer_, kUnreliableChannel, p) == 0) {
            enet_host_flush(host_);
            pong_awaited_since_ = now;
        } else {
            enet_packet_destroy(p);
        }
    }
    ++pings_sent_;
    next_ping_ = now + (pings_sent_ < kEarlyPings ? kEarlyPingSpacing : settings_.ping_interval);
}

double RoomClient::network_time() const {
    if (!clock_.has_estimate()) return 0;
    // Never backwards: a better sample may shift the estimate by a little.
    const double t = clock_.server_time(local_now());
    last_network_time_ = std::max(last_network_time_, t);
    return last_network_time_;
}

int RoomClient::round_trip_ms() const {
    if (!peer_ || !welcomed_) return 0;
    // ENet's own estimate holds the send tick's waits for acknowledgements; the clock's
    // pings are answered and taken in at once. Under a millisecond still reads 1.
    if (clock_.has_estimate())
        return std::max(1, static_cast<int>(std::ceil(clock_.round_trip() * 1000)));
    return static_cast<int>(peer_->roundTripTime);
}

void RoomClient::apply(ServerMessage& msg) {
    std::visit(
        [this](auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Welcome>) {
                on_welcome(m);
            } else if constexpr (std::is_same_v<M, Refused>) {
                last_error_ = m.reason;
                std::fprintf(stderr, "net: the service refused us: %s\n", m.reason.c_str());
            } else if constexpr (std::is_same_v<M, LobbyJoined>) {
                settle_claim(true);
                in_lobby_ = true;
                pending_ = Pending::None;
                room_list_.clear();
                list_changes_.clear();
                state_ = ClientState::InLobby;
                notify([](MultiplayerListener& l) { l.on_joined_lobby(); });
            } else if constexpr (std::is_same_v<M, LobbyLeft>) {
                const bool was = in_lobby_;
                in_lobby_ = false;
                room_list_.clear();
                list_changes_.clear();
                if (pending_ == Pending::Lobby) pending_ = Pending::None;
                state_ = resting_state();
                if (was) notify([](MultiplayerListener& l) { l.on_left_lobby(); });
            } else if constexpr (std::is_same_v<M, RoomList>) {
                on_room_list(m);
            } else if constexpr (std::is_same_v<M, RoomJoined>) {
                on_room_joined(m);
            } else if constexpr (std::is_same_v<M, OpFailed>) {
                on_op_failed(m);
            } else if constexpr (std::is_same_v<M, RoomLeft>) {
                on_room_left();
            } else if constexpr (std::is_same_v<M, PlayerJoined>) {
                on_player_joined(m);
            } else if constexpr (std::is_same_v<M, PlayerLeft>) {
                on_player_left(m);
            } else if constexpr (std::is_same_v<M, MasterChanged>) {
                on_master_changed(m);
            } else if constexpr (std::is_same_v<M, PlayerPropertiesChanged>) {
                on_player_properties(m);
            } else if constexpr (std::is_same_v<M, RoomPropertiesChanged>) {
                on_room_properties(m);
            } else if constexpr (std::is_same_v<M, RoomFlagsChanged>) {
                on_room_flags(m);
            } else if constexpr (std::is_same_v<M, RpcEvent>) {
                on_rpc(m);
            } else if constexpr (std::is_same_v<M, Instantiated>) {
                on_instantiated(m);
            } else if constexpr (std::is_same_v<M, Destroyed>) {
                on_destroyed(m.view);
            } else if constexpr (std::is_same_v<M, PoseEvent>) {
                on_pose(m);
            } else if constexpr (std::is_same_v<M, Pong>) {
                clock_.add_sample(m.client_time, m.server_time, local_now());
            } else if constexpr (std::is_same_v<M, SceneLoad>) {
                on_scene_load(m.scene);
            } else if constexpr (std::is_same_v<M, NicknameChanged>) {
                if (room_)
                    if (auto it = room_->members.find(m.actor); it != room_->members.end())
                        it->second.nickname = m.nickname;
            } else if constexpr (std::is_same_v<M, RejoinSecret>) {
                if (room_) room_->rejoin_secret = m.secret;
            } else if constexpr (std::is_same_v<M, PlayerActivity>) {
                on_player_activity(m);
            } else if constexpr (std::is_same_v<M, Notice>) {
                last_error_ = m.text;
                std::fprintf(stderr, "net: notice from the service: %s\n", m.text.c_str());
            }
        },
        msg);
}

void RoomClient::restart_clock(double server_time) {
    // A new connection may be a new server with a clock of its own.
    clock_.reset();
    last_network_time_ = 0;
    clock_.add_sample(hello_sent_, server_time, local_now());
    pings_sent_ = 0;
    next_ping_ = 0;
}

ClientState RoomClient::resting_state() const {
    if (!connected()) return reconnecting_ ? ClientState::Reconnecting : ClientState::Disconnected;
    if (room_) return ClientState::InRoom;
    if (in_lobby_) return ClientState::InLobby;
    return ClientState::Connected;
}

NetPlayer RoomClient::make_player(int actor, const Member& m) const {
    NetPlayer p;
    p.actor = actor;
    p.nickname = m.nickname;
    p.properties = m.properties;
    p.is_local = room_ && actor == room_->local_actor;
    p.is_master = room_ && actor == room_->master;
    p.inactive = m.inactive;
    return p;
}

}  // namespace eng
