#include "callsign/targetnote.h"

#include <QCoreApplication>

#include "callsign/target.h"

namespace callsign {
namespace {

QString Upper(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).toUpper();
}

QString FileFaultNote(const LoadedCountryFile& file) {
    return QCoreApplication::translate("Callsign", "Länderdatei nicht verwendbar: %1")
        .arg(QString::fromStdString(FaultText(file)));
}

}  // namespace

QString ApplyCallsignTarget(qthber::PathFigures& figures, std::string_view targetText,
                            CountryFileSource& source, TextKind kind) {
    if (!figures.HomeOk || (figures.TargetOk && kind == TextKind::Target)) return {};
    if (kind == TextKind::Call) {
        // A call that reads as a locator ("GB70XX") names the station, not that square.
        const qthber::GeoPosition home = figures.Home;
        figures = {};
        figures.HomeOk = true;
        figures.Home = home;
    }
    const CallsignTarget call = ResolveCallsign(targetText, source, kind);
    if (call.FileFault) return FileFaultNote(*call.File);
    switch (call.Status) {
        case CallStatus::NotCallsign: return {};
        case CallStatus::MaritimeMobile:
            return QCoreApplication::translate("Callsign", "%1: maritime mobile, ohne Land")
                .arg(Upper(targetText));
        case CallStatus::AeronauticalMobile:
            return QCoreApplication::translate("Callsign", "%1: aeronautical mobile, ohne Land")
                .arg(Upper(targetText));
        case CallStatus::NoEntity:
            return QCoreApplication::translate("Callsign", "%1: kein Land in der Länderdatei")
                .arg(Upper(targetText));
        case CallStatus::Found: break;
    }
    figures = qthber::PathFiguresBetween(figures.Home, call.Position());
    QString note = QString::fromStdString(EntityNote(targetText, call));
    if (call.Area) {
        note += QCoreApplication::translate("Callsign", ", Rufzeichenbezirk %1 (%2)")
                    .arg(QString::fromStdString(call.Area->Label),
                         QString::fromStdString(call.Area->Name));
    } else if (call.CountryCentre) {
        note += QCoreApplication::translate("Callsign", ", Landesmitte");
    }
    return note;
}

}  // namespace callsign
