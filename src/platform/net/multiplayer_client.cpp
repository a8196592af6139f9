#include "platform/net/multiplayer_client.h"

#include "platform/net/network_view.h"

namespace eng {

namespace {
MultiplayerClient* g_client = nullptr;
}

MultiplayerClient& multiplayer() {
    static OfflineClient offline;
    return g_client ? *g_client : offline;
}

void set_multiplayer(MultiplayerClient* client) { g_client = client; }

bool NetworkView::is_mine() const {
    NetPlayer me = multiplayer().local_player();
    return me.valid() && controller_actor == me.actor;
}

NetPlayer NetworkView::owner() const { return multiplayer().player(owner_actor); }

}  // namespace eng
