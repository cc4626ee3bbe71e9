// The seam between the program and the module qth-rotctld.so, which holds the TCP server and with
// it Qt Network: loaded only when the server is first switched on. Plain C++ across the seam, no
// QObject: what clients ask is told through callbacks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "rotctld/protocol.h"
#include "rotctld/serverconfig.h"

namespace rotctld {

// Called on the thread that made the server, from its event loop.
struct ServerEvents {
    std::size_t size = sizeof(ServerEvents);  // as the program was built; a mismatch is refused
    // A request of the client at `peer` ("127.0.0.1"), already checked against the range.
    std::function<void(const Request& request, const std::string& peer)> requested;
    std::function<void(int clients)> clientsChanged;
    // Whether the window holds turns now (Session::SetHeld): asked before each client's bytes.
    std::function<bool()> held;
};

class Server {
public:
    virtual ~Server() = default;
    // Closes any listening socket and its clients, then listens on address:port. Returns the
    // fault ("The bound address is already in use"), empty when listening.
    virtual std::string Listen(const std::string& address, int port,
                               const ServerLimits& limits) = 0;
    virtual void Close() = 0;
    virtual int Port() const = 0;  // bound, 0 when closed
    virtual int Clients() const = 0;
    // What `p` answers from now on.
    virtual void SetPosition(const Position& position) = 0;
    virtual void SetAnnounced(const Announced& announced) = 0;
};

inline constexpr char kServerModuleFile[] = "qth-rotctld.so";
inline constexpr char kServerModuleEntry[] = "qth_rotctld_server";
// A new server, closed, or null when `events` is of another build. The caller owns it.
using ServerEntryPoint = Server* (*)(const ServerEvents& events);

}  // namespace rotctld
