// The game's door to the realtime room service. Until a client is installed the
// game talks to an offline one: never connected, in no room, and every send is
// dropped, so behaviours written for online rooms run unchanged offline. The real
// client is RoomClient (room_client.h); the game services it once per frame
// (MultiplayerSystem), and every callback and remote call runs then, on the main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/net/multiplayer_listener.h"
#include "platform/net/net_player.h"
#include "platform/net/net_types.h"
#include "platform/net/rpc_arg.h"

namespace eng {

class NetworkView;
class Object;

class MultiplayerClient {
  public:
    virtual ~MultiplayerClient() = default;

    // ---- connection ----
    // Connected to the service (and welcomed by it).
    virtual bool connected() const = 0;
    virtual ClientState state() const = 0;
    // The game version sent with the handshake; rooms of other versions are never met.
    virtual void set_app_version(std::string version) = 0;
    // The local player's nickname (sent at once when connected).
    virtual void set_nickname(std::string nickname) = 0;
    virtual std::string nickname() const = 0;
    // Connects with the stored settings; no effect while connecting or connected.
    // False when no attempt could be started.
    virtual bool connect() = 0;
    virtual void disconnect() = 0;

    // ---- lobby ----
    virtual bool join_lobby() = 0;
    virtual bool leave_lobby() = 0;
    virtual bool in_lobby() const = 0;
    // The lobby's rooms as last listed (open, visible, not removed).
    virtual std::vector<RoomInfo> room_list() const = 0;

    // ---- rooms (false: not possible now, e.g. not connected or already in a room) ----
    // An empty name lets the service pick a unique one.
    virtual bool create_room(const std::string& name, const RoomOptions& options) = 0;
    virtual bool join_room(const std::string& name) = 0;
    // Joins the oldest open, visible room with space whose lobby properties include `expected`.
    virtual bool join_random_room(const NetProperties& expected = {}) = 0;
    virtual bool leave_room() = 0;
    // Inside a room.
    virtual bool in_room() const = 0;
    // The current room (name, counts, open and visible flags, all its properties).
    virtual RoomInfo current_room() const = 0;
    virtual void set_room_open(bool open) = 0;
    virtual void set_room_visible(bool visible) = 0;
    // Sends a change set of room properties (None removes a key).
    virtual void set_room_properties(const NetProperties& changes) = 0;

    // ---- players ----
    // The local player (invalid outside a room).
    virtual NetPlayer local_player() const = 0;
    // A room member by actor number (invalid when absent).
    virtual NetPlayer player(int actor) const = 0;
    // Every member, ascending actor numbers.
    virtual std::vector<NetPlayer> players() const = 0;
    virtual NetPlayer master_client() const = 0;
    virtual bool is_master_client() const = 0;
    // Sends a change set of a member's properties (any member's; None removes a key).
    virtual void set_player_properties(int actor, const NetProperties& changes) = 0;
    // Sends a change set of the local player's properties.
    void set_local_player_properties(const NetProperties& changes) {
        set_player_properties(local_player().actor, changes);
    }

    // ---- remote calls and networked objects ----
    // Sends a remote call by method name on a networked object.
    virtual void rpc(const NetworkView& view, std::string_view method, RpcTarget target,
                     std::vector<RpcArg> args) = 0;
    // Builds the template here and on every client of the room (and for later joiners);
    // the local player owns it. nullptr when it cannot.
    virtual Object* instantiate(std::string_view template_name, Vec3 position, Quat rotation,
                                std::vector<RpcArg> data = {}) = 0;
    // Destroys a networked object everywhere (its owner or the master client only).
    virtual void destroy(Object& object) = 0;
    virtual void destroy_player_objects(int actor) = 0;
    // Destroys every networked object of the room and its buffered calls (master only).
    virtual void destroy_all() = 0;
    // Sends the pose of a networked object the local player controls (unreliable).
    virtual void send_pose(const NetworkView& view, Vec3 position, Quat rotation) = 0;

    // ---- time, scenes, the incoming queue ----
    // The service's clock in seconds, as this client estimates it.
    virtual double network_time() const = 0;
    // Round trip to the service, milliseconds (0 before the first sample).
    virtual int round_trip_ms() const = 0;
    // When on, a scene the master client loads through load_level is loaded by every
    // client of the room, and late joiners load the room's scene.
    virtual void set_automatic_scene_sync(bool on) = 0;
    virtual bool automatic_scene_sync() const = 0;
    // Loads a scene; from the master client with scene sync on, for the whole room.
    virtual void load_level(const std::string& scene) = 0;
    // Holds (false) or releases (true) the delivery of incoming messages; held messages
    // keep their order. A scene loaded through load_level (or the room's scene sync)
    // holds them until it is active and then releases them.
    virtual void set_message_queue_running(bool running) = 0;
    virtual bool message_queue_running() const = 0;

    // ---- callbacks and servicing ----
    virtual void add_listener(MultiplayerListener* listener) = 0;
    virtual void remove_listener(MultiplayerListener* listener) = 0;
    // Once per frame: takes in what arrived and runs callbacks and remote calls.
    virtual void service() = 0;
    // Sends what this frame queued.
    virtual void flush() = 0;
};

// The client of this run: the services record's (platform/core/services.h), the
// offline one when the record has none.
MultiplayerClient& multiplayer();
// Puts `client` in the services record, the other services kept (not owned;
// nullptr restores the offline client).
void set_multiplayer(MultiplayerClient* client);

}  // namespace eng
