// A networked object's identity: view id, owning player and whether this client
// controls it. Outside an online room an object has no owner and nobody controls it.
#pragma once

#include "platform/core/component.h"
#include "platform/net/net_player.h"

namespace eng {

class NetworkView : public Component {
public:
    // View id given by the room service (0: not networked).
    int view_id = 0;
    // Actor number of the owning player (0: none).
    int owner_actor = 0;
    // Actor number of the player whose client drives the object (0: none).
    int controller_actor = 0;

    // Whether the local player drives this object.
    bool is_mine() const;
    // The owning player as the client knows it; an empty record when there is none.
    NetPlayer owner() const;
};

}  // namespace eng
