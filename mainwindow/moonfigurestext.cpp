#include "mainwindow/moonfigurestext.h"

#include <QCoreApplication>
#include <cmath>

QString MoonFiguresText(const sky::GeocentricPlace& moon, const qthber::GeoPosition& home,
                        const qthber::GeoPosition& target) {
    const auto figures = [&](const qthber::GeoPosition& p) {
        const sky::HorizonPosition seen =
            sky::SeenFrom(moon, static_cast<double>(p.Lon), static_cast<double>(p.Lat));
        const auto degrees = [](double value) {
            const double tenths = std::round(value * 10) / 10;
            return QString::number(tenths == 0 ? 0.0 : tenths, 'f', 1) + u'°';
        };
        // Rounded before 360 becomes 0, as the rotator's figures.
        const double az = std::round(seen.AzimuthDeg * 10) / 10;
        return degrees(az >= 360 ? az - 360 : az) + u'/' + degrees(seen.ElevationDeg);
    };
    return QCoreApplication::translate("MoonFigures", "Mond Home %1 Ziel %2")
        .arg(figures(home), figures(target));
}
