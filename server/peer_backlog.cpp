#include "server/peer_backlog.h"

#include <enet/enet.h>

namespace srv {

namespace {
void add_list(const ENetList& held, PeerBacklog& b) {
    // ENet's list macros take no const list; nothing here writes to it.
    ENetList& list = const_cast<ENetList&>(held);
    for (ENetListIterator it = enet_list_begin(&list); it != enet_list_end(&list);
         it = enet_list_next(it)) {
        const auto* c = reinterpret_cast<const ENetOutgoingCommand*>(it);
        b.bytes += c->fragmentLength;
        // A fragmented message counts once, at its first fragment.
        if (c->packet && c->fragmentOffset == 0) ++b.messages;
    }
}
}  // namespace

PeerBacklog backlog_of(const ENetPeer& peer) {
    PeerBacklog b;
    add_list(peer.outgoingCommands, b);
    add_list(peer.sentReliableCommands, b);
    add_list(peer.sentUnreliableCommands, b);
    return b;
}

}  // namespace srv
