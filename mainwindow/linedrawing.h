// The 1-pixel line of the drawing layer: the pixels a cosmetic pen lights from one point up to,
// but not including, the other, clipped to the picture.
#pragma once

#include <QColor>
#include <QPoint>
#include <cstdint>
#include <vector>

class QImage;

// Pixels of the line from (x0, y0) towards (x1, y1), start included, end excluded, in drawing
// order, keeping only those inside [0, width) x [0, height). Each step along the longer axis lights
// one pixel: the one nearest the ideal line, and where the line passes exactly halfway between two
// pixels, the upper one (for flat lines) or the left one (for steep lines), whichever way the line
// is drawn. Any 32-bit inputs are safe: the work is bounded by the visible part, not the length.
std::vector<QPoint> LinePixels(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                               int width, int height);

// Sets LinePixels of the image to the colour. A palette picture gets the colour added to its
// palette when there is room, otherwise it is turned into a true-colour picture first.
void DrawLine(QImage& image, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              const QColor& color);
