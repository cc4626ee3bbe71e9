// Whether a text has the shape of a whole amateur callsign. WSJT-X reports its DX Call field at
// every keystroke ("W", "W1", "W1A", "W1AW/", ...): the window acts on a call alone only when it
// has this shape and has stayed unchanged for a moment.
#pragma once

#include <string_view>

namespace station {

// A base call, optionally with one prefix before and one designator after a "/", either case:
//   base        prefix of 1-3 letters and digits with at least one letter, one digit, then a
//               suffix of 1-4 letters (W1AW, DL1ABC, 9A1A, E73A, 3DA0RS, VP2EAA);
//   "/" parts   1-4 letters and digits (PA/DL1ABC, W1AW/KH6, DL1ABC/P, DL1ABC/MM, W1AW/4).
// Anything else, including a trailing or doubled "/", is not complete.
[[nodiscard]] bool IsCompleteCallsign(std::string_view text);

}  // namespace station
