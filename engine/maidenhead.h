// The six-character worldwide (Maidenhead) locator: fields 20x10 degrees, squares 2x1 degrees,
// sub-squares 5' x 2.5'.
#pragma once

#include <string>
#include <string_view>

namespace qthber {

// Exactly six characters, letters A-R, digits, letters A-X, case-insensitive; nothing trimmed.
bool IsMaidenheadLocator(std::string_view text);

// Centre of the sub-square. Only for texts IsMaidenheadLocator accepted.
void MaidenheadToPosition(std::string_view text, long double& lon, long double& lat);

// Upper-case locator of a position. No range check: +180 / +90 give the letter S, values further
// out give characters outside the alphabets (which IsMaidenheadLocator then rejects).
void PositionToMaidenhead(std::string& text, long double lon, long double lat);

}  // namespace qthber
