// The rotctld server's settings, kept beside the station listeners'. It binds to 127.0.0.1
// unless the user names another address.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace rotctld {

// rotctld's own default port: clients offer it unless told otherwise.
inline constexpr int kDefaultPort = 4533;

struct ServerConfig {
    bool Enabled = false;
    std::string Address = "127.0.0.1";
    int Port = kDefaultPort;  // 0: the system picks one
    bool operator==(const ServerConfig&) const = default;
};

// What one client may hold of the window. A logger and a tracker are two; a few more may look.
struct ServerLimits {
    int MaxClients = 8;
    // A connection that sends no line for this long is closed (clients poll every second or two).
    std::chrono::milliseconds IdleTimeout = std::chrono::minutes(10);
    // Answers not yet taken by a client: above this, its further lines wait unread.
    std::size_t MaxBacklog = 64 * 1024;
};

}  // namespace rotctld
