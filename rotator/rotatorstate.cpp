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
    // The elevation as read; never a "-0.0".
    const auto elevation = [](double value) {
        const double tenths = std::round(value * 10.0) / 10.0;
        return QStringLiteral(" / ") + QString::number(tenths == 0 ? 0.0 : tenths, 'f', 1) + u'°';
    };
    const double targetElevation = state.TargetElevation.value_or(0.0);
    // An az/el rotator on the horizon, sent a bearing alone (every terrestrial path), reads as an
    // azimuth-only one: the elevation shows once it is asked for or stands off the horizon.
    const bool showElevation =
        state.HasElevation && state.Elevation &&
        (state.TargetElevation || elevation(*state.Elevation) != elevation(0.0));
    QString text = QStringLiteral("Rotor");
    if (state.Azimuth) text += u' ' + Degrees(*state.Azimuth);
    if (state.Azimuth && showElevation) text += elevation(*state.Elevation);
    if (!state.Target) return text;
    const bool elevationThere =
        !showElevation || elevation(*state.Elevation) == elevation(targetElevation);
    const bool there =
        state.Azimuth &&
        (state.Arrived || (Degrees(*state.Azimuth) == Degrees(*state.Target) && elevationThere));
    if (!there) {
        text += QStringLiteral(" -> ") + Degrees(*state.Target);
        if (showElevation) text += elevation(targetElevation);
    }
    if (state.LongPath) text += QStringLiteral(" LP");
    return text;
}

}  // namespace rotator
