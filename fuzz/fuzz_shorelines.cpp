// Any bytes as a shoreline file: the decoder must refuse or accept without crashing, hanging or
// reading out of bounds, and what it accepts must project and fill without fault.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <span>
#include <string>

#include "azimuthal/landraster.h"
#include "azimuthal/projectedmap.h"
#include "azimuthal/shorelines.h"

using namespace azimuthal;

static void Check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Shorelines s;
    std::string error;
    if (!DecodeShorelines(std::span<const unsigned char>(data, size), s, error)) {
        Check(!error.empty() && s.Features.empty() && s.Points.empty());
        return 0;
    }
    for (const Feature& f : s.Features) Check(f.First + std::size_t{f.Count} <= s.Points.size());
    for (const UnitVector& v : s.Points)
        Check(std::fabs(v.X * v.X + v.Y * v.Y + v.Z * v.Z - 1) < 1e-5f);
    // A home at one decoded point puts another's antipode wherever the data says. A file may
    // hold no points at all (an empty map): then any home will do.
    const UnitVector first = s.Points.empty() ? UnitVector{1, 0, 0} : s.Points.front();
    const double lon = std::atan2(first.Y, first.X) * 180 / std::numbers::pi;
    const double lat =
        std::asin(std::fmax(-1.0f, std::fmin(1.0f, first.Z))) * 180 / std::numbers::pi;
    for (const Projection& home : {Projection(lon, lat), Projection(lon + 180, -lat)}) {
        const ProjectedMap map = ProjectShorelines(s, home);
        for (const DiscPoint& p : map.Points) Check(std::hypot(p.X, p.Y) <= 1 + 1e-9);
        LandRaster raster(64, 64, 2);
        raster.Fill(ToPixels(map, 32, 32, 32, 0.5), [](int y, const float* cover, int x0, int x1) {
            Check(y >= 0 && y < 64 && x0 >= 0 && x1 <= 64);
            for (int x = x0; x < x1; ++x) Check(cover[x] >= 0 && cover[x] <= 1);
        });
    }
    return 0;
}
