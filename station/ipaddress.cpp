#include "station/ipaddress.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace station {
namespace {

// The address's family and bytes, through the resolver with names refused.
bool Parse(const std::string& text, sockaddr_storage& address) {
    if (text.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    address = {};
    const bool fits = found->ai_addrlen <= sizeof address;
    if (fits) std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    return fits;
}

}  // namespace

bool IsIpAddress(const std::string& text) {
    sockaddr_storage address;
    return Parse(text, address);
}

bool IsMulticastAddress(const std::string& text) {
    sockaddr_storage address;
    if (!Parse(text, address)) return false;
    if (address.ss_family == AF_INET)
        return IN_MULTICAST(ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr));
    if (address.ss_family == AF_INET6)
        return IN6_IS_ADDR_MULTICAST(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
    return false;
}

}  // namespace station
