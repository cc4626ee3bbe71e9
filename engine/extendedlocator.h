// Maidenhead locators of every precision hams exchange: 2 (field), 4 (square), 6 (sub-square,
// the window's form), 8 (extended square) and 10 characters (extended sub-square).
#pragma once

#include <string>
#include <string_view>

#include "engine/geotypes.h"

namespace qthber {

// 2, 4, 6, 8 or 10 characters: field letters A-R, square digits, sub-square letters A-X,
// extended square digits, extended sub-square letters A-X; either case, nothing trimmed.
[[nodiscard]] bool IsMaidenheadAnyLength(std::string_view text);

// Centre of the named cell. Six characters decode exactly as MaidenheadToPosition. Only for texts
// IsMaidenheadAnyLength accepted.
[[nodiscard]] GeoPosition MaidenheadAnyLengthToPosition(std::string_view text);

// Upper-case locator of `length` characters (2, 4, 6, 8 or 10). Its first characters are always
// those of PositionToMaidenhead, cut to length, so the pointer and a longer locator never
// disagree; the extended pairs subdivide that six-character cell 10 x 10 and then 24 x 24, each
// index clamped into its range. Any other length gives an empty text.
[[nodiscard]] std::string PositionToMaidenheadPrecision(long double lon, long double lat,
                                                        int length);

// Puts a locator of the closed east or north edge (+180, +90) into the last field, square and
// sub-square of its row, as PositionToMaidenhead names the cell past it there ('S'). Per
// coordinate, a character past its alphabet sets it and every finer one to the last cell (R, 9,
// X, 9, X); every other text stays as it is. For the encoders' upper-case texts.
void ClampToLastCell(std::string& text);

}  // namespace qthber
