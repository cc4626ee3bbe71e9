// qthcalc --spots: a DX cluster's telnet text on standard input, one line of figures per spot.
#pragma once

#include <cstdint>
#include <string_view>

#include "cli/linesink.h"
#include "cli/targetline.h"
#include "engine/geotypes.h"

namespace cli {

// One input line: nothing for a line that is no spot; for a spot its line of the writer's fields
// towards the DX, looked up as the callsign it is. False when the DX's call has no entity (the
// sink has the message) or the line was longer than is read.
bool SpotLine(LineSink& sink, const TargetLineWriter& writer, std::string_view home,
              const qthber::GeoPosition& homePosition, std::string_view text, std::uint64_t length);

}  // namespace cli
