// Numeric IP addresses checked without Qt Network, which the window loads only with a listener.
// No Qt.
#pragma once

#include <string>

namespace station {

// Whether `text` is a numeric IPv4 or IPv6 address, as the listeners bind to (an IPv6 one may carry
// its scope: fe80::1%lo). Names are not looked up: "localhost" is no address.
bool IsIpAddress(const std::string& text);

// Whether it is a multicast group's address (224.0.0.0/4, ff00::/8).
bool IsMulticastAddress(const std::string& text);

}  // namespace station
