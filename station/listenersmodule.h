// The seam between the program and the module qth-station.so, which holds the UDP listeners and
// with them Qt Network (and the Kerberos, GSSAPI and proxy libraries it brings): the program's
// StationServer forwards to a Listeners made by the module, loaded only when a listener is first
// switched on. Plain C++ across the seam, no QObject: what happens is told through callbacks.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <string>

#include "station/rotorcommand.h"
#include "station/stationconfig.h"
#include "station/wsjtxmessage.h"

namespace station {

// The longest WSJT-X datagram read; longer ones are passed over unread.
inline constexpr long long kMaxWsjtxDatagram = 8192;

// Called on the thread that made the Listeners, from its event loop.
struct ListenerEvents {
    std::size_t size = sizeof(ListenerEvents);  // as the program was built; a mismatch is refused
    // A target named by WSJT-X, settled (see WsjtxFollower); isCall: the target is the DX call.
    std::function<void(const std::string& target, const std::string& note, bool isCall)>
        targetNamed;
    // A rotator command read from a logger; `source` is "PstRotator" or "N1MM+".
    std::function<void(const RotorCommand& command, const char* source)> commandReceived;
    // A datagram passed over: malformed, truncated, oversized or of unknown type.
    std::function<void()> ignored;
    // A WSJT-X decode, with the dial frequency of its instance's last Status (0 before one).
    std::function<void(const WsjtxDecode& decode, std::uint64_t dialHz)> decoded;
};

class Listeners {
public:
    virtual ~Listeners() = default;
    // See StationServer::Configure.
    virtual QString Configure(const StationConfig& config) = 0;
    virtual void SetAzimuth(double bearing) = 0;
    virtual int WsjtxPort() const = 0;
    virtual int PstPort() const = 0;
    virtual int N1mmPort() const = 0;
};

// The module's one entry point: new listeners, all closed, or null when `events` is of another
// build. The caller owns them.
inline constexpr char kListenersModuleFile[] = "qth-station.so";
inline constexpr char kListenersModuleEntry[] = "qth_station_listeners";
using ListenersEntryPoint = Listeners* (*)(const ListenerEvents& events);

}  // namespace station
