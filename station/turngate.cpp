#include "station/turngate.h"

#include <cmath>

namespace station {

bool TurnGate::Near(double heading) const {
    if (!lastHeading_) return false;
    const double difference = std::fabs(std::remainder(heading - *lastHeading_, 360.0));
    return difference < deadband_;
}

std::optional<GatedTurn> TurnGate::Offer(const GatedTurn& turn, GateClock::time_point now) {
    if (Near(turn.Heading)) {
        // Back to where the rotator is going: whatever waited would turn it away again.
        waiting_.reset();
        return std::nullopt;
    }
    if (lastSent_ && now - *lastSent_ < interval_) {
        waiting_ = turn;
        return std::nullopt;
    }
    lastHeading_ = turn.Heading;
    lastSent_ = now;
    waiting_.reset();
    return turn;
}

std::optional<GateClock::time_point> TurnGate::Due() const {
    if (!waiting_) return std::nullopt;
    return *lastSent_ + interval_;
}

std::optional<GatedTurn> TurnGate::TakeDue(GateClock::time_point now) {
    if (!waiting_ || now < *Due()) return std::nullopt;
    const GatedTurn turn = *waiting_;
    waiting_.reset();
    lastHeading_ = turn.Heading;
    lastSent_ = now;
    return turn;
}

void TurnGate::RotatorGoesTo(std::optional<double> heading) {
    if (!heading || !Near(*heading)) lastHeading_.reset();
}

void TurnGate::Reset() {
    lastHeading_.reset();
    waiting_.reset();
}

}  // namespace station
