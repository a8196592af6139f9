// Callbacks of the multiplayer client. Behaviours that care subclass this, override
// what they need and add themselves with add_listener() (remove_listener() before
// they go). Every callback runs on the main thread while the client is serviced.
#pragma once

#include <string>
#include <vector>

#include "platform/net/net_types.h"

namespace eng {

class MultiplayerListener {
  public:
    virtual ~MultiplayerListener() = default;
    // Welcomed by the service: requests may be made now.
    virtual void on_connected() {}
    virtual void on_disconnected(DisconnectCause) {}
    virtual void on_joined_lobby() {}
    virtual void on_left_lobby() {}
    // Rooms whose listing changed; `removed` entries leave the list.
    virtual void on_room_list_update(const std::vector<RoomInfo>&) {}
    // This client created the room it is now in (on_joined_room follows).
    virtual void on_created_room() {}
    virtual void on_create_room_failed(int /*code*/, const std::string& /*message*/) {}
    virtual void on_joined_room() {}
    virtual void on_join_room_failed(int /*code*/, const std::string& /*message*/) {}
    virtual void on_join_random_failed(int /*code*/, const std::string& /*message*/) {}
    // The local player is out of the room (asked for, or the connection ended).
    virtual void on_left_room() {}
    virtual void on_player_entered(const NetPlayer&) {}
    // The player as last known, properties included.
    virtual void on_player_left(const NetPlayer&) {}
    // A player's connection dropped: the service keeps its place (actor number,
    // properties, objects) for a grace, and on_player_left follows only if it does not
    // come back in time; on_player_active when it does.
    virtual void on_player_inactive(const NetPlayer&) {}
    virtual void on_player_active(const NetPlayer&) {}
    virtual void on_master_client_switched(const NetPlayer& /*new_master*/) {}
    // `changed` holds the keys that changed (a None value: removed).
    virtual void on_player_properties_update(const NetPlayer&, const NetProperties& /*changed*/) {}
    virtual void on_room_properties_update(const NetProperties& /*changed*/) {}
    // Any other request the service refused (a full buffer, a call outside a room...).
    virtual void on_request_failed(const std::string& /*request*/, int /*code*/,
                                   const std::string& /*message*/) {}
};

}  // namespace eng
