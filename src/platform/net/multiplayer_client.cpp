#include "platform/net/multiplayer_client.h"

namespace eng {

namespace {
MultiplayerClient* g_client = nullptr;
}

MultiplayerClient& multiplayer() {
    static OfflineClient offline;
    return g_client ? *g_client : offline;
}

void set_multiplayer(MultiplayerClient* client) {
    g_client = client;
}

}  // namespace eng
