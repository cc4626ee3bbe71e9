#include "engine/maidenhead.h"

#include "engine/truncate.h"

#include <cmath>
#include <cstdint>

#include "engine/locatorchars.h"

namespace qthber {
namespace {

using locatorchars::Value;

// Truncation toward zero as a signed count, reduced modulo 256 to a character code offset. fmod
// keeps this defined for any finite magnitude (no integer overflow); NaN and the infinities (only
// from such a position) count as 0.
char CharFor(char base, long double t) {
    int offset;
    if (std::fabs(t) < 65536) {  // every position on or near the map
        offset = static_cast<int>(t);
    } else if (!std::isfinite(t)) {
        offset = 0;
    } else {
        offset = static_cast<int>(std::fmod(t, 256.0L));
    }
    return static_cast<char>(static_cast<std::uint8_t>(base + offset));
}

// One coordinate row: field letter, square digit, sub-square letter. The divisions and the
// multiplications back are done one by one in extended precision, exactly as on a boundary the
// remainder can fall just below it and name the western or southern neighbour.
void EncodeRow(long double v, long double fieldDiv, long double squareDiv, long double subMul,
               char out[3]) {
    v = v / fieldDiv;
    long double t = Trunc(v);
    out[0] = CharFor('A', t);
    v = (v - t) * fieldDiv;
    v = v / squareDiv;
    t = Trunc(v);
    out[1] = CharFor('0', t);
    v = (v - t) * squareDiv;
    t = Trunc(subMul * v);
    out[2] = CharFor('A', t);
}

}  // namespace

bool IsMaidenheadLocator(std::string_view text) {
    if (text.size() != 6) return false;
    for (int i = 0; i < 6; ++i) {
        if (!locatorchars::Accepts(int(i), static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

void MaidenheadToPosition(std::string_view text, long double& lon, long double& lat) {
    const int c1 = Value(text, 0), c2 = Value(text, 1), c3 = Value(text, 2);
    const int c4 = Value(text, 3), c5 = Value(text, 4), c6 = Value(text, 5);
    const long double lonCorner = 20 * c1 - 180 + 2 * c3;  // exact integers
    const long double latCorner = 10 * c2 - 90 + c4;
    lon = lonCorner + static_cast<long double>(c5) / 12 + 1.0L / 24;
    lat = latCorner + static_cast<long double>(c6) / 24 + 1.0L / 48;
}

void PositionToMaidenhead(std::string& text, long double lon, long double lat) {
    char lonChars[3], latChars[3];
    EncodeRow(lon + 180, 20, 2, 12, lonChars);
    EncodeRow(lat + 90, 10, 1, 24, latChars);
    text = {lonChars[0], latChars[0], lonChars[1], latChars[1], lonChars[2], latChars[2]};
}

}  // namespace qthber
