#include "cli/locatoroutput.h"

#include "engine/extendedlocator.h"

namespace cli {

bool IsOnMap(long double lon, long double lat) {
    return lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90;
}

std::string LocatorText(long double lon, long double lat, int length) {
    std::string text = qthber::PositionToMaidenheadPrecision(lon, lat, length);
    qthber::ClampToLastCell(text);
    return text;
}

}  // namespace cli
