// A player of a room as the multiplayer client sees it.
#pragma once

#include <string>

#include "platform/net/net_player_fwd.h"
#include "platform/net/net_properties.h"

namespace eng {

struct NetPlayer {
    // Actor number in the room, from 1 (0: no player).
    int actor = 0;
    std::string nickname;
    bool is_local = false;
    bool is_master = false;
    // Its connection dropped and the service keeps its place for its return.
    bool inactive = false;
    // The player's custom properties as last known.
    NetProperties properties;
    bool valid() const { return actor != 0; }
};

}  // namespace eng
