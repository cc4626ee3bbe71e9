#include "callsign/target.h"

#include "callsign/countryfile.h"

namespace callsign {

void PlaceInCallArea(const CallAreaTable* table, std::string_view text, CallsignTarget& target) {
    target.Area = nullptr;
    target.CountryCentre = false;
    if (!target.Found()) return;
    const qthber::GeoPosition& at = target.Entry->Position;
    if (at.Lon != target.Place->Position.Lon || at.Lat != target.Place->Position.Lat) return;
    if (table == nullptr) return;
    target.Area = table->Find(*target.Place, text);
    target.CountryCentre = target.Area == nullptr && table->HasAreas(*target.Place);
}

namespace {

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Letters, digits and "/" only: what an exact call of the file may be without a digit ("RAEM").
bool MayBeExactCall(std::string_view text) {
    if (text.empty() || text.size() > kMaxCallsignLength) return false;
    for (char c : text)
        if (!Letter(c) && !Digit(c) && c != '/') return false;
    return true;
}

}  // namespace

bool HasLocatorShape(std::string_view text) {
    return text.size() >= 4 && Letter(text[0]) && Letter(text[1]) && Digit(text[2]) &&
           Digit(text[3]);
}

CallsignTarget ResolveCallsign(std::string_view text, CountryFileSource& source, TextKind kind,
                               CallAreaSource& areas) {
    CallsignTarget target;
    if (kind == TextKind::Target && HasLocatorShape(text)) return target;
    const bool callShape = IsCallsignText(text);
    if (!callShape && !MayBeExactCall(text)) return target;
    target.File = &source.Get();
    if (!target.File->Data) {
        if (!callShape) return target;
        target.Status = CallStatus::NoEntity;
        target.FileFault = true;
        return target;
    }
    const CallLookup lookup = LookUpCallsign(*target.File->Data, text);
    target.Status = lookup.Status;
    target.Entry = lookup.Entry;
    if (lookup.Entry) {
        target.Place = &target.File->Data->EntityOf(*lookup.Entry);
        PlaceInCallArea(areas.Get().Table.get(), text, target);
    }
    return target;
}

CallsignTarget ApplyCallsignToFigures(qthber::PathFigures& figures, std::string_view targetText,
                                      CountryFileSource& source, TextKind kind) {
    return ApplyCallsignToFigures(figures, targetText, source, kind, qthber::PathFiguresBetween);
}

std::string EntityNote(std::string_view text, const CallsignTarget& target) {
    if (!target.Found()) return {};
    std::string note;
    for (char c : text) note += c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
    note += ": " + target.Place->Name + " (" + target.Place->MainPrefix + "), CQ " +
            std::to_string(target.Entry->Cq) + ", ITU " + std::to_string(target.Entry->Itu) + ", " +
            target.Entry->Continent;
    return note;
}

}  // namespace callsign
