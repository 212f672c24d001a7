/*
 * Collects the addresses of the usable network interfaces as text, in one list for IPv4 and one
 * for IPv6, then joins them with IPv4 in front. A helper writes an address together with a port.
 */
#include "classboard/Addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

std::vector<std::string> LocalNetworkAddresses() {
    std::vector<std::string> v4;
    std::vector<std::string> v6;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, just as a machine without a usable interface does.
    if (::getifaddrs(&list) != 0) {
        return {};
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 ||
            (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        char text[INET6_ADDRSTRLEN] = {};
        if (entry->ifa_addr->sa_family == AF_INET) {
            // The address is in network byte order; after ntohl, 169.254.x.y has 0xa9 and 0xfe as
            // its upper two bytes.
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            // 169.254/16 is a link's own, given when no network gave an address.
            if ((ntohl(address->sin_addr.s_addr) >> 16) == 0xa9fe) {
                continue;
            }
            ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
            v4.push_back(text);
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&address->sin6_addr) ||
                IN6_IS_ADDR_LOOPBACK(&address->sin6_addr)) {
                continue;
            }
            ::inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
            v6.push_back(text);
        }
    }
    ::freeifaddrs(list);
    // Sorted first because std::unique removes only neighbouring equals.
    std::sort(v4.begin(), v4.end());
    v4.erase(std::unique(v4.begin(), v4.end()), v4.end());
    std::sort(v6.begin(), v6.end());
    v6.erase(std::unique(v6.begin(), v6.end()), v6.end());
    v4.insert(v4.end(), v6.begin(), v6.end());
    return v4;
}

std::string WithPort(const std::string& address, unsigned port) {
    const bool v6 = address.find(':') != std::string::npos;
    return (v6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}
