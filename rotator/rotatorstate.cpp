#include "rotator/rotatorstate.h"

#include <cmath>

#include "rotator/azimuthrange.h"
#include "rotator/faulttexts.h"
#include "translations/reword.h"

namespace rotator {

namespace {

QString Degrees(double value) {
    // Rounded before it is brought into 0..360, so that 359.96 shows as 0.0, not 360.0.
    return QString::number(NormalBearing(std::round(value * 10.0) / 10.0), 'f', 1) + u'°';
}

}  // namespace

QString StateText(const RotatorState& state) {
    if (!state.Configured) return {};
    if (!state.Fault.isEmpty())
        return QStringLiteral("Rotor: ") +
               translations::Reword("Rotator", state.Fault, kFaultTexts);
    QString text = QStringLiteral("Rotor");
    if (state.Azimuth) text += u' ' + Degrees(*state.Azimuth);
    if (!state.Target) return text;
    const bool there =
        state.Azimuth && (state.Arrived || Degrees(*state.Azimuth) == Degrees(*state.Target));
    if (!there) text += QStringLiteral(" -> ") + Degrees(*state.Target);
    if (state.LongPath) text += QStringLiteral(" LP");
    return text;
}

}  // namespace rotator
