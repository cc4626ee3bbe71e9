// A target text that is none of the position forms, tried as a callsign: what the window's target
// field, qthcalc and anything that names a station by its call go through.
#pragma once

#include <string>
#include <string_view>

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
    [[nodiscard]] bool Found() const { return Status == CallStatus::Found; }
};

// The file is loaded on the first text shaped like a callsign, not before.
[[nodiscard]] CallsignTarget ResolveCallsign(
    std::string_view text, CountryFileSource& source = CountryFileSource::Shared());

// A position first, else a callsign: when figures hold a valid home and a target text no position
// form took, the text is looked up as a callsign, and a found call's entity (or its exact entry's
// own position) becomes the target, with the path both ways. Otherwise figures stay as they are
// and the result is NotCallsign.
CallsignTarget ApplyCallsignToFigures(qthber::PathFigures& figures, std::string_view targetText,
                                      CountryFileSource& source = CountryFileSource::Shared());

// "VK2ABC: Australia (VK), CQ 30, ITU 59, OC" for a found call (the call in capitals).
[[nodiscard]] std::string EntityNote(std::string_view text, const CallsignTarget& target);

}  // namespace callsign
