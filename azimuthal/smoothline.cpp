#include "azimuthal/smoothline.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace azimuthal {
namespace {

inline void Blend(const PixelRows& rows, int x, int y, std::uint32_t colour, int alpha) {
    if (x < 0 || y < 0 || x >= rows.Width || y >= rows.Height || alpha <= 0) return;
    alpha += alpha >> 7;  // 0..255 to 0..256, so that 255 covers fully
    std::uint32_t& d = rows.Bits[static_cast<std::ptrdiff_t>(y) * rows.Stride + x];
    const int r = (d >> 16) & 0xFF, g = (d >> 8) & 0xFF, b = d & 0xFF;
    const int cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
    d = 0xFF000000u | std::uint32_t(r + (((cr - r) * alpha) >> 8)) << 16 |
        std::uint32_t(g + (((cg - g) * alpha) >> 8)) << 8 |
        std::uint32_t(b + (((cb - b) * alpha) >> 8));
}

}  // namespace

void DrawSmoothLine(const PixelRows& rows, double x0, double y0, double x1, double y1,
                    std::uint32_t colour, int alpha) {
    // Pixel centres sit at half coordinates.
    x0 -= 0.5, y0 -= 0.5, x1 -= 0.5, y1 -= 0.5;
    const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
    if (steep) std::swap(x0, y0), std::swap(x1, y1);
    if (x0 > x1) std::swap(x0, x1), std::swap(y0, y1);
    const double dx = x1 - x0;
    const double gradient = dx == 0 ? 0 : (y1 - y0) / dx;
    // Only the columns inside the picture.
    const int limit = (steep ? rows.Height : rows.Width) - 1;
    const int across = steep ? rows.Width : rows.Height;
    if (!(x1 >= -0.5 && x0 <= limit + 0.5)) return;  // also refuses NaN
    // Both are at least 0 here: rounding is adding a half and cutting off.
    const int start = static_cast<int>(std::max(x0, 0.0) + 0.5);
    const int end = static_cast<int>(std::min(x1, double(limit)) + 0.5);
    for (int x = start; x <= end; ++x) {
        const double y = y0 + gradient * (x - x0);
        if (!(y > -2 && y < across)) continue;
        const int yi = static_cast<int>(y + 2) - 2;  // floor, y being above -2
        const double f = y - yi;
        const int a0 = static_cast<int>(alpha * (1 - f) + 0.5),
                  a1 = static_cast<int>(alpha * f + 0.5);
        if (steep) {
            Blend(rows, yi, x, colour, a0);
            Blend(rows, yi + 1, x, colour, a1);
        } else {
            Blend(rows, x, yi, colour, a0);
            Blend(rows, x, yi + 1, colour, a1);
        }
    }
}

}  // namespace azimuthal
