#include "engine/extendedlocator.h"

#include <cmath>
#include <cstdint>

#include "engine/locatorchars.h"
#include "engine/maidenhead.h"

namespace qthber {
namespace {

using locatorchars::Value;

// Index of the part `x` (in cells) falls in, clamped into 0..count-1. The six-character encoder
// may name the western or southern neighbour of a boundary position, which then lies a whole
// cell (or a hair more) from that neighbour's corner: the clamp keeps it in the last cell.
// NaN counts as 0.
int ClampedIndex(long double x, int count) {
    if (!(x >= 0)) return 0;
    if (x >= count) return count - 1;
    return static_cast<int>(x);
}

// South-western corner of the six-character cell the text's first six characters name.
void SubSquareCorner(std::string_view text, long double& lon, long double& lat) {
    const long double lonCorner = 20 * Value(text, 0) - 180 + 2 * Value(text, 2);
    const long double latCorner = 10 * Value(text, 1) - 90 + Value(text, 3);
    lon = lonCorner + static_cast<long double>(Value(text, 4)) / 12;
    lat = latCorner + static_cast<long double>(Value(text, 5)) / 24;
}

// One coordinate's characters are every second one from `first`.
void ClampRow(std::string& text, std::size_t first) {
    static constexpr char kLast[] = {'R', '9', 'X', '9', 'X'};
    for (std::size_t i = first, level = 0; i < text.size() && level < 5; i += 2, ++level) {
        if (text[i] > kLast[level]) {
            for (; i < text.size() && level < 5; i += 2, ++level) text[i] = kLast[level];
            return;
        }
    }
}

}  // namespace

void ClampToLastCell(std::string& text) {
    ClampRow(text, 0);
    ClampRow(text, 1);
}

bool IsMaidenheadAnyLength(std::string_view text) {
    const std::size_t n = text.size();
    if (n == 0 || n > 10 || n % 2 != 0) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!locatorchars::Accepts(int(i), static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

GeoPosition MaidenheadAnyLengthToPosition(std::string_view text) {
    GeoPosition p;
    switch (text.size()) {
        case 2:
            p.Lon = 20 * Value(text, 0) - 180 + 10;
            p.Lat = 10 * Value(text, 1) - 90 + 5;
            break;
        case 4:
            p.Lon = 20 * Value(text, 0) - 180 + 2 * Value(text, 2) + 1;
            p.Lat = 10 * Value(text, 1) - 90 + Value(text, 3) + 0.5L;
            break;
        case 6: MaidenheadToPosition(text, p.Lon, p.Lat); break;
        default: {
            // Extended square: 1/120 x 1/240 degree; extended sub-square: 1/24 of that.
            SubSquareCorner(text, p.Lon, p.Lat);
            p.Lon = p.Lon + static_cast<long double>(Value(text, 6)) / 120;
            p.Lat = p.Lat + static_cast<long double>(Value(text, 7)) / 240;
            if (text.size() == 8) {
                p.Lon = p.Lon + 1.0L / 240;
                p.Lat = p.Lat + 1.0L / 480;
            } else {
                p.Lon = p.Lon + static_cast<long double>(Value(text, 8)) / 2880 + 1.0L / 5760;
                p.Lat = p.Lat + static_cast<long double>(Value(text, 9)) / 5760 + 1.0L / 11520;
            }
        }
    }
    return p;
}

std::string PositionToMaidenheadPrecision(long double lon, long double lat, int length) {
    if (length < 2 || length > 10 || length % 2 != 0) return {};
    std::string text;
    PositionToMaidenhead(text, lon, lat);
    if (length <= 6) {
        text.resize(length);
        return text;
    }
    long double lonCorner = 0, latCorner = 0;
    SubSquareCorner(text, lonCorner, latCorner);
    const long double x = (lon - lonCorner) * 120;  // in extended squares
    const long double y = (lat - latCorner) * 240;
    const int xSquare = ClampedIndex(x, 10), ySquare = ClampedIndex(y, 10);
    text += static_cast<char>('0' + xSquare);
    text += static_cast<char>('0' + ySquare);
    if (length == 10) {
        text += static_cast<char>('A' + ClampedIndex((x - xSquare) * 24, 24));
        text += static_cast<char>('A' + ClampedIndex((y - ySquare) * 24, 24));
    }
    return text;
}

}  // namespace qthber
