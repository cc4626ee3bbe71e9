#include "callsign/target.h"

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

CallsignTarget ResolveCallsign(std::string_view text, CountryFileSource& source,
                               CallAreaSource& areas) {
    CallsignTarget target;
    if (!IsCallsignText(text)) return target;
    target.File = &source.Get();
    if (!target.File->Data) {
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
