// A target text that is none of the position forms, tried as a callsign: what the window's target
// field, qthcalc and anything that names a station by its call go through.
#pragma once

#include <string>
#include <string_view>

#include "callsign/countrysource.h"
#include "callsign/lookup.h"

namespace callsign {

struct CallsignTarget {
    CallStatus Status = CallStatus::NotCallsign;
    // A callsign, but the country file could not be used (File says why); Status is NoEntity.
    bool FileFault = false;
    const LoadedCountryFile* File = nullptr;
    const Match* Entry = nullptr;   // when Found: position and zones, overrides applied
    const Entity* Place = nullptr;  // when Found
    [[nodiscard]] bool Found() const { return Status == CallStatus::Found; }
};

// How the text came: typed as a target (a position form first: what has a locator's shape is a
// mistyped locator, never a call) or named as a call (WSJT-X's DX call, a spot's DX: a callsign
// whatever its shape, "GB70XX" too).
enum class TextKind { Target, Call };

// Two letters and two digits first, as every Maidenhead and QRA locator starts.
[[nodiscard]] bool HasLocatorShape(std::string_view text);

// The file is loaded on the first text shaped like a callsign, not before.
[[nodiscard]] CallsignTarget ResolveCallsign(
    std::string_view text, CountryFileSource& source = CountryFileSource::Shared(),
    TextKind kind = TextKind::Target);

// "VK2ABC: Australia (VK), CQ 30, ITU 59, OC" for a found call (the call in capitals).
[[nodiscard]] std::string EntityNote(std::string_view text, const CallsignTarget& target);

}  // namespace callsign
