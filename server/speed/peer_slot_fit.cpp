#include "server/speed/peer_slot_fit.h"

#include <enet/enet.h>

#include <algorithm>

static_assert(ENET_VERSION_MAJOR == 1 && ENET_VERSION_MINOR == 3,
              "the slot fitting relies on how ENet 1.3 uses a host's peer count");

namespace srv {

void PeerSlotFit::attach(ENetHost& host) {
    capacity_ = host.peerCount;
    fit(host);
}

void PeerSlotFit::fit_if_due(ENetHost& host, double now) {
    if (now - last_fit_ < kInterval) return;
    last_fit_ = now;
    fit(host);
}

void PeerSlotFit::fit(ENetHost& host) {
    // Every slot past the count is free (the count never drops below a slot in use),
    // which is all ENet needs: it takes new connections in the lowest free slot below
    // the count and ignores datagrams for slots above it, which no live client holds.
    size_t high = host.peerCount;
    while (high > 0 && host.peers[high - 1].state == ENET_PEER_STATE_DISCONNECTED) --high;
    host.peerCount = std::min(capacity_, high + kSpareSlots);
}

void PeerSlotFit::restore(ENetHost& host) {
    if (capacity_ > 0) host.peerCount = capacity_;
}

}  // namespace srv
