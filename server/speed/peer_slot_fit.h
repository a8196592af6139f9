// Shows ENet only the peer slots of a host that are in use, plus a band of free ones.
// ENet walks every slot up to its host's peer count several times a pass, connected or
// not, so with the default capacity and a few clients most of the server's own time
// went to walking empty slots.
#pragma once

#include <cstddef>

struct _ENetHost;

namespace srv {

class PeerSlotFit {
  public:
    // Free slots kept visible above the highest one in use: room for this many
    // handshakes to start within one pass (one beyond it waits for its client's retry).
    static constexpr size_t kSpareSlots = 256;
    // Seconds between fittings: the band outlasts any burst of handshakes a few
    // milliseconds bring, and fitting walks the band.
    static constexpr double kInterval = 0.005;

    // Takes the host as made (all its slots) and fits it at once.
    void attach(_ENetHost& host);
    // Fits the host when the last fitting is `kInterval` old at `now` (seconds).
    void fit_if_due(_ENetHost& host, double now);
    // Fits the host now.
    void fit(_ENetHost& host);
    // Shows ENet every slot again (before the host is destroyed: ENet frees what it made).
    void restore(_ENetHost& host);

  private:
    size_t capacity_ = 0;
    double last_fit_ = 0;
};

}  // namespace srv
