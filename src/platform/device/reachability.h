// Whether the device can reach a network: some interface other than loopback is up
// and running with an address (a phone's carrier data counts the same as a local
// network here). A run can force the answer to "offline" (--offline, tests), and
// tests can replace the probe of the interfaces.
#pragma once

#include <functional>

namespace eng {

// How the device reaches a network, if at all.
enum class Reachability {
    NotReachable,     // no usable interface, or forced offline
    ViaCarrierData,   // a mobile data link
    ViaLocalNetwork,  // Wi-Fi or a wired network
};

// The device's reachability now (polled; cheap enough to ask once a second).
Reachability network_reachability();
// Whether any reachability is reported.
inline bool network_reachable() {
    return network_reachability() != Reachability::NotReachable;
}

// Forces the answer to NotReachable while on.
void set_forced_offline(bool on);
bool forced_offline();

// Replaces the look at the interfaces in the services record (nullptr: the real
// one again).
void set_reachability_probe(std::function<Reachability()> probe);
// The real look: a non-loopback interface that is up and running with an IPv4 or a
// routable IPv6 address.
Reachability probe_interfaces();

}  // namespace eng
