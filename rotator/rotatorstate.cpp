#include "rotator/rotatorstate.h"

#include <cmath>

#include "rotator/azimuthrange.h"
#include "rotator/faulttexts.h"
#include "translations/reword.h"

namespace qthrotator {

namespace {

QString Degrees(double value) {
    // Rounded before it is brought into 0..360, so that 359.96 shows as 0.0, not 360.0.
    return QString::number(NormalBearing(std::round(value * 10.0) / 10.0), 'f', 1) + u'°';
}

}  // namespace

QString StateText(const RotatorState& state) {
    if (!state.configured) return {};
    if (!state.fault.isEmpty())
        return QStringLiteral("Rotor: ") + qthlanguage::Reword("Rotator", state.fault, kFaultTexts);
    QString text = QStringLiteral("Rotor");
    if (state.azimuth) text += u' ' + Degrees(*state.azimuth);
    if (!state.target) return text;
    const bool there =
        state.azimuth && (state.arrived || Degrees(*state.azimuth) == Degrees(*state.target));
    if (!there) text += QStringLiteral(" -> ") + Degrees(*state.target);
    if (state.longPath) text += QStringLiteral(" LP");
    return text;
}

}  // namespace qthrotator
