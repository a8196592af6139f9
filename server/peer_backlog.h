// What ENet still holds for one peer: messages (and their bytes) queued to go out or
// sent and not yet acknowledged. A client that does not read lets this grow without
// end; the server measures it to close such a client before it costs the others.
#pragma once

#include <cstddef>

struct _ENetPeer;

namespace srv {

struct PeerBacklog {
    size_t bytes = 0;
    size_t messages = 0;
};

// Walks the peer's command lists: as long as what it holds, which stays bounded.
PeerBacklog backlog_of(const _ENetPeer& peer);

}  // namespace srv
