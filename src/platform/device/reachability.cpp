/*
 * Answers whether a network is reachable from three sources in order: the forced-offline flag,
 * then the installed probe, then a walk over the system's interfaces. Nothing is cached, so each
 * query looks again.
 */
#include "platform/device/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

#include "platform/core/services.h"

namespace eng {

namespace {
bool g_forced_offline = false;
}  // namespace

Reachability probe_interfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    Reachability r = Reachability::NotReachable;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before the
        // family is read through it.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
        int family = i->ifa_addr->sa_family;
        if (family == AF_INET6) {
            // Every interface that is up has a link-local address; only a routable one counts.
            const auto* a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr)) continue;
        } else if (family != AF_INET) {
            continue;
        }
        // Mobile data links are named rmnet/ccmni/wwan on phones and modems.
        const char* n = i->ifa_name ? i->ifa_name : "";
        bool carrier = std::strncmp(n, "rmnet", 5) == 0 || std::strncmp(n, "ccmni", 5) == 0 ||
                       std::strncmp(n, "wwan", 4) == 0;
        // A carrier link is only a provisional answer and the walk goes on: rmnet0 followed by a
        // usable wlan0 ends as ViaLocalNetwork, and so does the reverse order, because the walk
        // stops at wlan0.
        r = carrier ? Reachability::ViaCarrierData : Reachability::ViaLocalNetwork;
        if (!carrier) break;  // a local network is the better answer
    }
    // getifaddrs allocated the list; both ways out of the loop reach this call.
    freeifaddrs(list);
    return r;
}

Reachability network_reachability() {
    if (g_forced_offline) return Reachability::NotReachable;
    const ReachabilityProbe& probe = services().reachability_probe;
    return probe ? probe() : probe_interfaces();
}

void set_forced_offline(bool on) {
    g_forced_offline = on;
}
bool forced_offline() {
    return g_forced_offline;
}

void set_reachability_probe(std::function<Reachability()> probe) {
    set_service(&Services::reachability_probe, std::move(probe));
}

}  // namespace eng
