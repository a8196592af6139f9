/*
 * Forwards two passes of the engine's frame to whichever client multiplayer() returns at that
 * moment.
 */
#include "platform/net/multiplayer_system.h"

#include "platform/net/multiplayer_client.h"

namespace eng {

void MultiplayerSystem::input(Engine&) {
    multiplayer().service();
}

void MultiplayerSystem::frame_end(Engine&) {
    multiplayer().flush();
}

}  // namespace eng
