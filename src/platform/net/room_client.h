// The real multiplayer client: talks to kite-server over ENet (a reliable ordered
// channel for operations, properties and calls; an unreliable one for poses and
// clock pings). Nothing is sent before the server's welcome: a connection counts
// only once the server has it. Arriving messages wait in a queue until the game
// services the client (once per frame); pausing the queue, or a room-wide scene
// load, holds them in order. A lost connection is retried with growing waits; when
// the configured address is this machine's and nobody answers, an embedded server
// is started on it. A service that sends the client to another of its loops (or
// servers) is followed there without the game seeing the move: the request it made
// is answered by the new end, and what it sends meanwhile waits for the new line.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/client_settings.h"
#include "platform/net/clock_sync.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/net_world.h"
#include "platform/net/reconnect_backoff.h"
#include "protocol/codec.h"
#include "protocol/messages.h"

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;

namespace eng {

class LocalServer;

class RoomClient : public MultiplayerClient {
  public:
    // `world` (not owned) is where networked objects live; nullptr: the engine.
    explicit RoomClient(ClientSettings settings = {}, NetWorld* world = nullptr);
    ~RoomClient() override;
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // ---- MultiplayerClient ----
    bool connected() const override;
    ClientState state() const override { return state_; }
    void set_app_version(std::string version) override {
        settings_.app_version = std::move(version);
    }
    void set_nickname(std::string nickname) override;
    std::string nickname() const override { return nickname_; }
    bool connect() override;
    void disconnect() override;

    bool join_lobby() override;
    bool leave_lobby() override;
    bool in_lobby() const override { return in_lobby_; }
    std::vector<RoomInfo> room_list() const override;

    bool create_room(const std::string& name, const RoomOptions& options) override;
    bool join_room(const std::string& name) override;
    bool join_random_room(const NetProperties& expected = {}) override;
    bool leave_room() override;
    bool in_room() const override { return room_.has_value(); }
    RoomInfo current_room() const override;
    void set_room_open(bool open) override;
    void set_room_visible(bool visible) override;
    void set_room_properties(const NetProperties& changes) override;

    NetPlayer local_player() const override;
    NetPlayer player(int actor) const override;
    std::vector<NetPlayer> players() const override;
    NetPlayer master_client() const override;
    bool is_master_client() const override;
    void set_player_properties(int actor, const NetProperties& changes) override;

    void rpc(const NetworkView& view, std::string_view method, RpcTarget target,
             std::vector<RpcArg> args) override;
    Object* instantiate(std::string_view template_name, Vec3 position, Quat rotation,
                        std::vector<RpcArg> data = {}) override;
    void destroy(Object& object) override;
    void destroy_player_objects(int actor) override;
    void destroy_all() override;
    void send_pose(const NetworkView& view, Vec3 position, Quat rotation) override;

    double network_time() const override;
    int round_trip_ms() const override;
    void set_automatic_scene_sync(bool on) override { scene_sync_ = on; }
    bool automatic_scene_sync() const override { return scene_sync_; }
    void load_level(const std::string& scene) override;
    void set_message_queue_running(bool running) override { queue_running_ = running; }
    bool message_queue_running() const override { return queue_running_; }

    void add_listener(MultiplayerListener* listener) override;
    void remove_listener(MultiplayerListener* listener) override;
    void service() override;
    void flush() override;

    // ---- beyond the interface ----
    const ClientSettings& settings() const { return settings_; }
    // Changes where the next connect() goes.
    void set_server(std::string host, uint16_t port);
    // Where the connection goes or went: the configured server, or the loop it was sent to.
    const std::string& loop_host() const { return loop_host_; }
    uint16_t loop_port() const { return loop_port_; }
    // Whether a hand-over to another loop is under way.
    bool handing_over() const { return handoff_.has_value(); }
    DisconnectCause last_disconnect_cause() const { return cause_; }
    // The reason the service gave with its last refusal or failed request.
    const std::string& last_error() const { return last_error_; }
    // Whether this client started (and runs) an embedded server.
    bool serving_embedded() const;
    // Messages waiting for delivery.
    size_t held_messages() const { return inbox_.size(); }
    // Messages queued for the next send tick.
    size_t queued_messages() const { return outbox_.size(); }
    // Datagrams this client's socket has sent (ENet's count), to show the tick's economy.
    uint32_t datagrams_sent() const;
    // Ends the connection abruptly, without a goodbye: the service only notices by
    // the silence (tests of dropped players).
    void drop_connection();

  private:
    struct Member {
        std::string nickname;
        NetProperties properties;
        bool inactive = false;
    };
    struct RoomData {
        std::string name;
        int max_players = 0;
        bool open = true;
        bool visible = true;
        bool cleanup_on_leave = true;
        NetProperties properties;
        std::vector<std::string> lobby_properties;
        std::map<int, Member> members;
        int master = 0;
        int local_actor = 0;
        std::string scene;
        std::string rejoin_secret;
    };
    // The place a dropped connection may take back on its next welcome.
    struct Rejoin {
        std::string room;
        int actor = 0;
        std::string secret;
    };
    enum class Pending { None, Lobby, Room, Leave };
    struct Outgoing {
        wire::Bytes bytes;
        uint8_t channel = 0;
    };
    // The move to another loop the service asked for, until the new end welcomed us.
    struct Handoff {
        std::string ticket;
        std::string nickname;                // the name the ticket was issued to
        wire::Op request = wire::Op::Hello;  // what the ticket stands for
        std::string from_host;               // the loop we were on
        uint16_t from_port = 0;
        double started = 0;
        std::vector<Outgoing> held;  // reliable messages for the new connection
    };

    // ---- connection (room_client.cpp) ----
    double local_now() const;
    bool start_attempt();
    // Opens an ENet connection to the current loop (no state change).
    bool open_connection();
    void pump_network();
    void on_transport_lost(uint32_t data);
    void check_connect_timeout();
    void check_reconnect();
    void dispatch();
    void apply(wire::ServerMessage& msg);
    void send_pings();
    // The send tick: due now (a rate of 0 makes every frame one).
    bool tick_due() const;
    // Hands the tick's queued messages to ENet and sends them with the acknowledgements.
    void send_tick();
    // Moves the queued messages into ENet's queue for the peer.
    void hand_over_outbox();
    // ENet's look at each arriving datagram: on a tick, the first one hands the queue over,
    // so what the tick sends leaves together with the acknowledgements of what arrived.
    static int on_datagram(_ENetHost* host, _ENetEvent* event);
    template <class M>
    bool send(const M& m, uint8_t channel = wire::kReliableChannel) {
        return send_bytes(wire::encode(m), channel, wire::op_name(M::kOp),
                          M::kOp == wire::Op::Hello);
    }
    // Queues an encoded message (empty bytes: the message broke a bound; logged).
    bool send_bytes(const wire::Bytes& bytes, uint8_t channel, std::string_view what,
                    bool handshake);
    // Calls every listener; a listener may add or remove listeners from its callback.
    template <class Fn>
    void notify(Fn fn) {
        std::vector<MultiplayerListener*> now = listeners_;
        for (MultiplayerListener* l : now)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) fn(*l);
    }
    NetPlayer make_player(int actor, const Member& m) const;
    ClientState resting_state() const;
    // A new connection's clock: the welcome's time is its first sample.
    void restart_clock(double server_time);

    // ---- hand-over to another loop (room_client_handover.cpp) ----
    void follow_handover(const wire::Handover& m);
    void on_handover_welcome(const wire::Welcome& m);
    void check_handover_timeout();
    // Tells the game that `request` failed, as the service would have.
    void fail_request(wire::Op request, wire::ErrorCode code, const std::string& reason);
    // An answer to a claimed ticket arrived: the old lobby is behind us.
    void settle_claim(bool joined);

    // ---- lobby and rooms (room_client_rooms.cpp) ----
    void on_welcome(const wire::Welcome& m);
    void on_room_list(const wire::RoomList& m);
    void on_room_joined(const wire::RoomJoined& m);
    void on_op_failed(const wire::OpFailed& m);
    void on_room_left();
    void on_player_joined(const wire::PlayerJoined& m);
    void on_player_left(const wire::PlayerLeft& m);
    void on_master_changed(const wire::MasterChanged& m);
    void on_player_properties(const wire::PlayerPropertiesChanged& m);
    void on_room_properties(const wire::RoomPropertiesChanged& m);
    void on_room_flags(const wire::RoomFlagsChanged& m);
    void on_player_activity(const wire::PlayerActivity& m);
    // Forgets the room locally (its objects go too).
    void clear_room();
    void update_control();

    // ---- calls, objects, scenes (room_client_objects.cpp) ----
    void on_rpc(const wire::RpcEvent& m);
    void on_instantiated(const wire::Instantiated& m);
    void on_destroyed(int view);
    void on_pose(const wire::PoseEvent& m);
    void on_scene_load(const std::string& scene);
    // Starts a scene load and holds the queue until it is active.
    void follow_scene(const std::string& scene);
    int allocate_views(int count);

    ClientSettings settings_;
    NetWorld* world_;
    std::unique_ptr<NetWorld> own_world_;
    std::vector<MultiplayerListener*> listeners_;
    std::chrono::steady_clock::time_point epoch_;

    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
    ClientState state_ = ClientState::Disconnected;
    DisconnectCause cause_ = DisconnectCause::None;
    std::string last_error_;
    std::string nickname_;
    double attempt_started_ = 0;
    double hello_sent_ = 0;
    bool transport_up_ = false;  // ENet connected (the welcome may still be missing)
    bool welcomed_ = false;
    bool leaving_ = false;  // disconnect() asked for
    bool tried_embedded_ = false;
    std::unique_ptr<LocalServer> embedded_;

    ReconnectBackoff backoff_;
    bool reconnecting_ = false;
    double reconnect_at_ = 0;
    bool rejoin_lobby_ = false;
    std::optional<Rejoin> rejoin_;

    Pending pending_ = Pending::None;
    wire::Op pending_op_ = wire::Op::Hello;  // the request pending_ waits for
    // Where connections go: the configured server until a hand-over sends us elsewhere;
    // a reconnect after a drop goes back to the loop we were last on.
    std::string loop_host_;
    uint16_t loop_port_ = 0;
    std::string told_nickname_;  // the nickname the service knows us by
    std::optional<Handoff> handoff_;
    std::optional<wire::Op> claimed_;  // a ticket presented for this request awaits its answer
    bool in_lobby_ = false;
    std::map<std::string, RoomInfo> room_list_;
    std::vector<RoomInfo> list_changes_;
    std::optional<RoomData> room_;
    std::map<int, int> objects_;                  // first view id -> owner, of the room's objects
    std::vector<std::pair<int, int>> my_blocks_;  // (first view id, count) of own objects

    std::vector<Outgoing> outbox_;  // waiting for the next send tick
    double next_tick_ = 0;
    bool hand_over_on_receipt_ = false;  // a tick is taking in what arrived
    double pong_awaited_since_ = -1;     // a clock ping is out: its answer is timed on arrival

    std::deque<wire::ServerMessage> inbox_;
    bool queue_running_ = true;
    std::string loading_scene_;  // a room-wide load under way: the queue waits for it
    double loading_since_ = 0;
    bool scene_sync_ = false;

    ClockSync clock_;
    double next_ping_ = 0;
    int pings_sent_ = 0;
    mutable double last_network_time_ = 0;
};

}  // namespace eng
