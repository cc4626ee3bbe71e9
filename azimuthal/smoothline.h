// Smoothed one-pixel lines straight into 32-bit pixel rows (Xiaolin Wu's method): the beam map's
// spokes and borders on screen, ten times cheaper than a painter's smoothed pen. No Qt.
#pragma once

#include <cstdint>

namespace azimuthal {

struct PixelRows {
    std::uint32_t* Bits;  // 0xAARRGGBB, opaque
    int Stride;           // in pixels
    int Width, Height;
};

// Blends colour (0xRRGGBB) at opacity alpha (0..255) along the line; what lies outside the rows
// is skipped.
void DrawSmoothLine(const PixelRows& rows, double x0, double y0, double x1, double y1,
                    std::uint32_t colour, int alpha);

}  // namespace azimuthal
