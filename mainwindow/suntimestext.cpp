#include "mainwindow/suntimestext.h"

#include <QCoreApplication>

namespace {

QString Place(const sun::SunDay& day) {
    switch (day.Kind) {
        case sun::DayKind::PolarDay: return QCoreApplication::translate("SunTimes", "Polartag");
        case sun::DayKind::PolarNight: return QCoreApplication::translate("SunTimes", "Polarnacht");
        case sun::DayKind::Events: break;
    }
    const auto clock = [](const std::optional<int>& minute) {
        return minute ? QString::fromStdString(sun::ClockText(*minute)) : QStringLiteral("--:--");
    };
    return QChar(0x2191) + clock(day.Rise) + QChar(' ') + QChar(0x2193) + clock(day.Set);
}

}  // namespace

QString SunTimesText(const sun::SunDay& home, const sun::SunDay& target) {
    return QCoreApplication::translate("SunTimes", "Sonne (UTC) Home %1  Ziel %2")
        .arg(Place(home), Place(target));
}
