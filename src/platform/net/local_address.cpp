/*
 * Resolves a host to one IPv4 address and compares it with the loopback range and the addresses of
 * this machine's interfaces.
 */
#include "platform/net/local_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

namespace eng {

bool is_local_address(const std::string& host) {
    // ENet speaks IPv4 only, so only IPv4 addresses (and names for them) count.
    if (host == "localhost") return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    // Copied out because freeaddrinfo() releases the memory it sits in; only the first result is
    // considered.
    const in_addr want = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    if ((ntohl(want.s_addr) >> 24) == 127) return true;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool local = false;
    for (ifaddrs* i = list; i && !local; i = i->ifa_next) {
        // ifa_addr is null for an interface without an address.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const in_addr a = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr;
        local = a.s_addr == want.s_addr;
    }
    freeifaddrs(list);
    return local;
}

}  // namespace eng
