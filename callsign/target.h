// A target text that is none of the position forms, tried as a callsign: what the window's target
// field, qthcalc and anything that names a station by its call go through.
#pragma once

#include <string>
#include <string_view>

#include "callsign/callareasource.h"
#include "callsign/countrysource.h"
#include "callsign/lookup.h"
#include "engine/pathfigures.h"

namespace callsign {

struct CallsignTarget {
    CallStatus Status = CallStatus::NotCallsign;
    // A callsign, but the country file could not be used (File says why); Status is NoEntity.
    bool FileFault = false;
    const LoadedCountryFile* File = nullptr;
    const Match* Entry = nullptr;   // when Found: position and zones, overrides applied
    const Entity* Place = nullptr;  // when Found
    // When Found at the entity's centre and the call names one of its call areas: that area,
    // whose centre is the call's place.
    const CallArea* Area = nullptr;
    // Found at the centre of an entity that has call areas, but the call fits none: the
    // country's centre it is.
    bool CountryCentre = false;
    [[nodiscard]] bool Found() const { return Status == CallStatus::Found; }
    // Where the call is: its area's centre, else the country file's position. When Found.
    [[nodiscard]] const qthber::GeoPosition& Position() const {
        return Area ? Area->Centre : Entry->Position;
    }
};

// How the text came: typed as a target (a position form first: what has a locator's shape is a
// mistyped locator, never a call) or named as a call (WSJT-X's DX call, a spot's DX: a callsign
// whatever its shape, "GB70XX" too).
enum class TextKind { Target, Call };

// Two letters and two digits first, as every Maidenhead and QRA locator starts.
[[nodiscard]] bool HasLocatorShape(std::string_view text);

// The file is loaded on the first text shaped like a callsign, not before; the call areas on the
// first call found.
[[nodiscard]] CallsignTarget ResolveCallsign(
    std::string_view text, CountryFileSource& source = CountryFileSource::Shared(),
    TextKind kind = TextKind::Target, CallAreaSource& areas = CallAreaSource::Shared());

// Sets a found call's area from the table, as ResolveCallsign does: only where the country file
// puts the call at its entity's centre (a position the file gives one call or prefix of its own
// is better than any area).
void PlaceInCallArea(const CallAreaTable* table, std::string_view text, CallsignTarget& target);

// A position first, else a callsign: when figures hold a valid home and a target text no position
// form took, the text is looked up as a callsign, and a found call's place (Position(): its call
// area, exact entry or entity) becomes the target, with the path both ways. Otherwise figures
// stay as they are and the result is NotCallsign. A text named as a call (TextKind::Call) is
// looked up whatever position form it also reads as.
CallsignTarget ApplyCallsignToFigures(qthber::PathFigures& figures, std::string_view targetText,
                                      CountryFileSource& source = CountryFileSource::Shared(),
                                      TextKind kind = TextKind::Target);
// The same with the path from home to the call's place made by `between` (home, place): a
// caller that meets the same places again and again keeps their paths.
template <class Between>
CallsignTarget ApplyCallsignToFigures(qthber::PathFigures& figures, std::string_view targetText,
                                      CountryFileSource& source, TextKind kind, Between&& between) {
    if (!figures.HomeOk || (figures.TargetOk && kind == TextKind::Target)) return {};
    if (kind == TextKind::Call) {
        // A call that reads as a locator ("GB70XX") names the station, not that square.
        const qthber::GeoPosition home = figures.Home;
        figures = {};
        figures.HomeOk = true;
        figures.Home = home;
    }
    CallsignTarget call = ResolveCallsign(targetText, source, kind);
    if (call.Found()) figures = between(figures.Home, call.Position());
    return call;
}

// "VK2ABC: Australia (VK), CQ 30, ITU 59, OC" for a found call (the call in capitals).
[[nodiscard]] std::string EntityNote(std::string_view text, const CallsignTarget& target);

}  // namespace callsign
