// Keeps a flood of turn commands from chattering the rotator: a heading within a deadband of the
// last one sent is merged into it, and more than one command within the minimum interval waits,
// the newest replacing an older one still waiting. Free of clocks: the caller passes the time and
// asks again at Due().
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace station {

using GateClock = std::chrono::steady_clock;

struct GatedTurn {
    double Heading = 0.0;  // degrees
    std::string
        Target;  // a text the window calculates (a locator, a call); empty for a bare heading
};

class TurnGate {
public:
    explicit TurnGate(double deadbandDeg = 1.0,
                      std::chrono::milliseconds minInterval = std::chrono::milliseconds(250))
        : deadband_(deadbandDeg), interval_(minInterval) {}

    // A new command: returned when it is to be carried out now; otherwise merged or waiting.
    std::optional<GatedTurn> Offer(const GatedTurn& turn, GateClock::time_point now);
    // While a command waits: when to call TakeDue.
    std::optional<GateClock::time_point> Due() const;
    std::optional<GatedTurn> TakeDue(GateClock::time_point now);
    // A stop forgets the last heading and anything waiting: the next command goes through.
    void Reset();
    // Where the rotator is going now, whoever sent it there (none: stopped, or not known). Away
    // from the last heading sent, that one is forgotten, so the same heading again is no repeat;
    // what waits still goes.
    void RotatorGoesTo(std::optional<double> heading);

private:
    bool Near(double heading) const;

    double deadband_;
    std::chrono::milliseconds interval_;
    std::optional<double> lastHeading_;
    std::optional<GateClock::time_point> lastSent_;
    std::optional<GatedTurn> waiting_;
};

}  // namespace station
