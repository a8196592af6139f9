// The plain records and enums of the multiplayer client's interface.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/net/net_player.h"
#include "platform/net/net_properties.h"

namespace eng {

// Who receives a remote call.
enum class RpcTarget {
    All,          // every client; the sender runs it at once
    Others,       // every client but the sender
    AllBuffered,  // every client, and kept by the room for clients that join later
};

// Where the client stands with the service. Test scripts read the state as its
// number in this order (docs/script.md): new states go at the end.
enum class ClientState {
    Disconnected,  // no connection (the initial state)
    Connecting,    // connection or handshake under way
    Connected,     // welcomed by the service, neither in the lobby nor in a room
    JoiningLobby,  // lobby requested
    InLobby,       // in the lobby: room-list updates arrive
    JoiningRoom,   // create or join requested
    InRoom,        // in a room
    LeavingRoom,   // leave requested
    Reconnecting,  // the connection was lost; waiting to try again
};

// Why the connection ended.
enum class DisconnectCause {
    None,
    ClientRequest,  // disconnect() was called
    ConnectFailed,  // nobody answered at the configured address
    Refused,        // the service refused the handshake (version)
    ServerClosed,   // the service shut down
    Kicked,         // the service closed the connection (bad input, flooding)
    Lost,           // the connection timed out
};

// How a room is made.
struct RoomOptions {
    int max_players = 0;           // 0: the service's maximum
    bool visible = true;           // listed in the lobby; an invisible room is joined by name only
    bool open = true;              // accepts joins
    bool cleanup_on_leave = true;  // a leaver's objects and buffered calls go with him
    NetProperties properties;      // the room's initial custom properties
    std::vector<std::string> lobby_properties;  // keys the lobby's room list shows
};

// A room as the lobby lists it, or the current room.
struct RoomInfo {
    std::string name;
    int player_count = 0;
    int max_players = 0;
    bool open = true;
    bool visible = true;
    bool removed = false;      // a room-list entry telling the lobby to drop the room
    NetProperties properties;  // lobby entries: the lobby-visible keys; current room: all
};

// Who sent a remote call being run.
struct RpcInfo {
    NetPlayer sender;  // invalid for a call run outside a room
    int view_id = 0;
};

// One pose of a networked object, stamped with the sender's network time.
struct PoseSample {
    double time = 0;
    Vec3 position;
    Quat rotation;
};

// Readable names, for logs.
const char* to_string(ClientState s);
const char* to_string(DisconnectCause c);

}  // namespace eng
