// The window's side of callsign targets: a target text in none of the position forms is tried as
// a callsign, and the strip under the map says what came of it. Whatever names a target by its
// call (the target field, a station program's message) goes through ApplyCallsignTarget.
#pragma once

#include <QString>
#include <string_view>

#include "callsign/countrysource.h"
#include "callsign/target.h"
#include "engine/pathfigures.h"

namespace callsign {

// When figures hold a valid home and a target text that is no position, looks the text up as a
// callsign; a found call's entity (or its exact entry's own position) becomes the target, with
// the path both ways; a call of a big country goes to the centre of its call area. Returns the
// strip's note: "VK2ABC: Australia (VK), CQ 30, ITU 59, OC, Rufzeichenbezirk 2 (New South Wales)"
// (", Landesmitte" where the call fits none of the country's areas), why
// the call has no place, why callsigns are not accepted, or empty (a position, or a text that is
// no callsign either).
// A text named as a call (TextKind::Call) is looked up even when it reads as a position, and a
// position it could be is not kept.
QString ApplyCallsignTarget(qthber::PathFigures& figures, std::string_view targetText,
                            CountryFileSource& source = CountryFileSource::Shared(),
                            TextKind kind = TextKind::Target);

}  // namespace callsign
