// What the window does with WSJT-X's Status messages: a new DX grid is a target at once; a DX
// call without a grid only once it has stayed the same for a settling time and is a whole
// callsign, so a call still being typed never becomes a target. Free of clocks and sockets: the
// caller passes the time and asks again when Due() comes.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "station/wsjtxmessage.h"

namespace station {

using FollowClock = std::chrono::steady_clock;

struct FollowTarget {
    std::string Target;   // what goes into the target field: the grid, or the call without one
    std::string Note;     // "WSJT-X: DL1ABC JO62", "WSJT-X: DL1ABC", "WSJT-X: JO62"
    bool IsCall = false;  // Target is the call: a callsign whatever it reads as ("GB70XX")
};

class WsjtxFollower {
public:
    explicit WsjtxFollower(std::chrono::milliseconds settle = std::chrono::milliseconds(1000))
        : settle_(settle) {}

    // A Status just read. Returns the target to act on now, if any.
    std::optional<FollowTarget> OnStatus(const WsjtxStatus& status, FollowClock::time_point now);
    // When a call is waiting to settle: the time to call OnDue.
    std::optional<FollowClock::time_point> Due() const { return due_; }
    // The settled call's target, if it is a whole callsign not acted on yet.
    std::optional<FollowTarget> OnDue(FollowClock::time_point now);

private:
    FollowTarget Target() const;

    std::chrono::milliseconds settle_;
    std::string call_;  // as last seen, upper case
    std::string grid_;  // as last seen when it is a 4- or 6-character locator, else empty
    std::string actedCall_;
    std::string actedGrid_;
    std::optional<FollowClock::time_point> due_;
    // The call and grid each instance sent last: several WSJT-X (--rig-name) may send to one
    // port, each its Status every period. The newest last; a few instances at most.
    struct Seen {
        std::string Id, Call, Grid;
    };
    std::vector<Seen> seen_;
};

}  // namespace station
