// A player of a room as the multiplayer client sees it.
#pragma once

#include <string>

namespace eng {

struct NetPlayer {
    // Actor number in the room, from 1 (0: no player).
    int actor = 0;
    std::string nickname;
    bool is_local = false;
    bool is_master = false;
    bool valid() const { return actor != 0; }
};

}  // namespace eng
