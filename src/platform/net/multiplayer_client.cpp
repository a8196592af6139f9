/*
 * Looks the client up in the services record on each call, so a replacement takes effect at the
 * next multiplayer().
 */
#include "platform/net/multiplayer_client.h"

#include "platform/core/services.h"
#include "platform/net/offline_client.h"

namespace eng {

MultiplayerClient& multiplayer() {
    static OfflineClient offline;
    MultiplayerClient* client = services().multiplayer;
    return client ? *client : offline;
}

void set_multiplayer(MultiplayerClient* client) {
    set_service(&Services::multiplayer, client);
}

}  // namespace eng
