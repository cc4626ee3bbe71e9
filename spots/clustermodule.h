// The seam between the program and the module qth-spots.so, which holds the DX cluster's TCP
// connection and with it Qt Network: the program's ClusterClient forwards to a ClusterLink made by
// the module, loaded only when the cluster is first connected. Plain C++ across the seam.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace spots {

enum class ClusterState {
    Connecting,  // looking the node up and connecting
    Connected,   // connected; the login goes as the node asks
    Waiting,     // dropped or refused: the next attempt after `seconds`
    Closed,      // disconnected on request
};

// Called on the thread that made the link, from its event loop.
struct ClusterEvents {
    std::size_t size = sizeof(ClusterEvents);  // as the program was built; a mismatch is refused
    // A line from the node, telnet's bytes taken out, at most kMaxSpotLine bytes.
    std::function<void(const std::string& line)> lineReceived;
    // detail: the fault for Waiting (the socket's words), else empty.
    std::function<void(ClusterState state, const std::string& detail, int seconds)> stateChanged;
};

class ClusterLink {
public:
    virtual ~ClusterLink() = default;
    // Connects, logs in as `call` and reconnects after every drop until Disconnect.
    virtual void Connect(const std::string& host, int port, const std::string& call) = 0;
    virtual void Disconnect() = 0;
};

inline constexpr char kClusterModuleFile[] = "qth-spots.so";
inline constexpr char kClusterModuleEntry[] = "qth_cluster_link";
using ClusterEntryPoint = ClusterLink* (*)(const ClusterEvents& events);

}  // namespace spots
