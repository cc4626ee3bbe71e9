// Fixed-point texts for captions, the bearing file and pixel rounding. Always "." as separator.
#pragma once

#include <string>

namespace qthber {

// The value's decimal expansion to 18 significant digits (rounded to nearest) rounded again to
// `decimals` places with halves away from zero; never "-0.0000". Non-finite values give "INF",
// "-INF" or "NAN".
std::string FormatFixed(long double value, int decimals);
// The same text appended to `out`.
void AppendFixed(std::string& out, long double value, int decimals);

// The same through the exact 18-digit decimal text of printf: the reference for FormatFixed's
// faster exact path, used by it near halves and for large values.
std::string FormatFixedByPrintf(long double value, int decimals);

inline std::string FormatFixed4(long double value) { return FormatFixed(value, 4); }

}  // namespace qthber
