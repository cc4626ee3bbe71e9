#include "callsign/targetnote.h"

#include "callsign/target.h"

namespace callsign {
namespace {

QString Upper(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).toUpper();
}

QString FileFaultNote(const LoadedCountryFile& file) {
    return QStringLiteral("Länderdatei nicht verwendbar: ") +
           QString::fromStdString(FaultText(file));
}

}  // namespace

QString ApplyCallsignTarget(qthber::PathFigures& figures, std::string_view targetText,
                            CountryFileSource& source) {
    if (!figures.HomeOk || figures.TargetOk) return {};
    const CallsignTarget call = ResolveCallsign(targetText, source);
    if (call.FileFault) return FileFaultNote(*call.File);
    switch (call.Status) {
        case CallStatus::NotCallsign: return {};
        case CallStatus::MaritimeMobile:
            return Upper(targetText) + QStringLiteral(": maritime mobile, ohne Land");
        case CallStatus::AeronauticalMobile:
            return Upper(targetText) + QStringLiteral(": aeronautical mobile, ohne Land");
        case CallStatus::NoEntity:
            return Upper(targetText) + QStringLiteral(": kein Land in der Länderdatei");
        case CallStatus::Found: break;
    }
    figures = qthber::PathFiguresBetween(figures.Home, call.Entry->Position);
    return QString::fromStdString(EntityNote(targetText, call));
}

}  // namespace callsign
