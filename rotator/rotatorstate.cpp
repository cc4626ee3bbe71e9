#include "rotator/rotatorstate.h"

#include <cmath>

#include <QCoreApplication>
#include "rotator/azimuthrange.h"

namespace rotator {

namespace {

QString Degrees(double value) {
    // Rounded before it is brought into 0..360, so that 359.96 shows as 0.0, not 360.0.
    return QString::number(NormalBearing(std::round(value * 10.0) / 10.0), 'f', 1) + u'°';
}

// The fault in the user's language: its template's translation with the parts filled in, both at
// once so that a part holding "%2" stays as it is.
QString Worded(const RotatorState& state) {
    if (!state.Why.Template) return state.Fault;
    const QString worded = QCoreApplication::translate("Rotator", state.Why.Template);
    const QString first = QString::fromStdString(state.Why.First);
    const QString second = QString::fromStdString(state.Why.Second);
    if (worded.contains(QLatin1String("%2"))) return worded.arg(first, second);
    if (worded.contains(QLatin1String("%1"))) return worded.arg(first);
    return worded;
}

}  // namespace

QString StateText(const RotatorState& state) {
    if (!state.Configured) return {};
    if (!state.Fault.isEmpty()) return QStringLiteral("Rotor: ") + Worded(state);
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
