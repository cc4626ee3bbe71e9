#include "mainwindow/suntimestext.h"

namespace {

QString Place(const sun::SunDay& day) {
    switch (day.Kind) {
        case sun::DayKind::PolarDay: return QStringLiteral("Polartag");
        case sun::DayKind::PolarNight: return QStringLiteral("Polarnacht");
        case sun::DayKind::Events: break;
    }
    const auto clock = [](const std::optional<int>& minute) {
        return minute ? QString::fromStdString(sun::ClockText(*minute)) : QStringLiteral("--:--");
    };
    return QChar(0x2191) + clock(day.Rise) + QChar(' ') + QChar(0x2193) + clock(day.Set);
}

}  // namespace

QString SunTimesText(const sun::SunDay& home, const sun::SunDay& target) {
    return QStringLiteral("Sonne (UTC) Home ") + Place(home) + QStringLiteral("  Ziel ") +
           Place(target);
}
