#include "mainwindow/pixelmapping.h"

#include <charconv>
#include <string>

#include "engine/formatfixed.h"
#include "toolkit/toolkiterror.h"

// Each expression is evaluated step by step as written, in 80-bit arithmetic, so the pixels come
// out bit for bit the same on every build.
PixelPoint PositionToPixel(const qthber::GeoPosition& position, MapMode mode) {
    PixelPoint p;
    if (mode == MapMode::WorldMode) {
        p.X = (position.Lon + 180.0L) * 2.0L;
        const long double y = (position.Lat - 90.0L) * 2.0L;
        p.Y = y < 0 ? -y : y;
    } else {
        p.X = ((position.Lon + 180.0L) - 160.0L) * 8.0L;
        // 0 - t rather than -t, so that 77 degrees gives row +0, never -0.
        const long double t = ((position.Lat - 90.0L) + 13.0L) * 8.0L;
        p.Y = 0.0L - t;
    }
    return p;
}

std::int32_t RoundPixel(long double value) {
    const std::string text = qthber::FormatFixed(value, 0);
    std::int32_t result = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, result);
    if (error != std::errc() || end != last || text.empty())
        throw ToolkitError(kNotAnInteger, text);
    return result;
}

qthber::GeoPosition PixelToPosition(std::int32_t X, std::int32_t Y, MapMode mode) {
    const long double x = X;
    const long double y = Y;
    qthber::GeoPosition position;
    if (mode == MapMode::WorldMode) {
        position.Lon = x / 2.0L - 180.0L;
        position.Lat = 180.0L - (y / 2.0L + 90.0L);
    } else {
        position.Lon = x / 8.0L - 20.0L;
        position.Lat = 77.0L - y / 8.0L;
    }
    return position;
}
