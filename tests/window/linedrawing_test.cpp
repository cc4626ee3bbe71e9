// The drawing layer's 1-pixel line: which pixels it lights, how it is clipped, and what it does to
// the picture's colours.
#include <gtest/gtest.h>

#include <QImage>
#include <limits>
#include <random>

#include "mainwindow/linedrawing.h"

namespace {

using Pixels = std::vector<QPoint>;

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    Pixels expected;
};

class LinePixelsTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LinePixelsTable, LightsTheExpectedPixels) {
    const LineCase& c = GetParam();
    EXPECT_EQ(LinePixels(c.x0, c.y0, c.x1, c.y1, 100, 100), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePixelsTable,
    ::testing::Values(
        LineCase{"SamePoint", 5, 5, 5, 5, {}}, LineCase{"OneStep", 5, 5, 6, 5, {{5, 5}}},
        LineCase{"Horizontal", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        LineCase{"Leftwards", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        LineCase{"Upwards", 1, 4, 1, 1, {{1, 4}, {1, 3}, {1, 2}}},
        LineCase{"Diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        LineCase{"AntiDiagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}}},
        // Exactly halfway between two rows the upper pixel is lit, in either direction.
        LineCase{"FlatTie", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        LineCase{"FlatTieBackwards", 4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
        LineCase{"FlatTieRising", 0, 1, 4, 0, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        // Steep lines: halfway between two columns the left pixel is lit.
        LineCase{"SteepTie", 0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        LineCase{"SteepTieBackwards", 1, 4, 0, 0, {{1, 4}, {1, 3}, {0, 2}, {0, 1}}},
        LineCase{"NoTie", 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinePixels, ClippingKeepsExactlyTheVisiblePart) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-300, 300);
    for (int n = 0; n < 20000; ++n) {
        const int x0 = coordinate(random), y0 = coordinate(random);
        const int x1 = coordinate(random), y1 = coordinate(random);
        Pixels visible;
        for (QPoint p : LinePixels(x0 + 1000, y0 + 1000, x1 + 1000, y1 + 1000, 3000, 3000)) {
            p -= QPoint(1000, 1000);
            if (p.x() >= 0 && p.x() < 72 && p.y() >= 0 && p.y() < 36) visible.push_back(p);
        }
        ASSERT_EQ(LinePixels(x0, y0, x1, y1, 72, 36), visible)
            << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(LinePixels, AnyInt32EndsAreSafeAndQuick) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    const std::int32_t ends[] = {lo, lo + 1, -1, 0, 359, 360, 719, 720, hi - 1, hi};
    for (std::int32_t x0 : ends)
        for (std::int32_t y0 : ends)
            for (std::int32_t x1 : ends)
                for (std::int32_t y1 : ends) {
                    // Clipped before it is walked: never more pixels than the picture is wide.
                    const Pixels line = LinePixels(x0, y0, x1, y1, 720, 360);
                    ASSERT_LE(line.size(), 720u);
                    for (const QPoint& p : line)
                        ASSERT_TRUE(p.x() >= 0 && p.x() < 720 && p.y() >= 0 && p.y() < 360);
                }

    // The full width of the picture, once per column.
    EXPECT_EQ(LinePixels(lo, 5, hi, 5, 720, 360).size(), 720u);
    // One row down over 2^32 columns: inside the picture the ideal line lies a hair past
    // halfway, so row 1.
    const Pixels slight = LinePixels(lo, 0, hi, 1, 720, 360);
    ASSERT_EQ(slight.size(), 720u);
    EXPECT_EQ(slight.front(), QPoint(0, 1));
    EXPECT_EQ(slight.back(), QPoint(719, 1));
}

TEST(DrawLine, PaletteGetsTheColourOrTheImageTurnsTrueColour) {
    QImage palette(8, 2, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 255, 255)});
    palette.fill(0);
    DrawLine(palette, 0, 0, 4, 0, Qt::yellow);
    EXPECT_EQ(palette.format(), QImage::Format_Indexed8);
    EXPECT_EQ(palette.pixel(3, 0), qRgb(255, 255, 0));
    EXPECT_EQ(palette.pixel(4, 0), qRgb(255, 255, 255));
    EXPECT_EQ(palette.colorCount(), 2);
    DrawLine(palette, 0, 1, 4, 1, Qt::yellow);  // the colour is reused, not added again
    EXPECT_EQ(palette.colorCount(), 2);

    QImage full(8, 2, QImage::Format_Indexed8);
    QList<QRgb> grey;
    for (int i = 0; i < 256; ++i) grey.append(qRgb(i, i, i));
    full.setColorTable(grey);
    full.fill(255);
    DrawLine(full, 0, 0, 4, 0, Qt::yellow);
    EXPECT_EQ(full.pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(full.pixel(0, 1), qRgb(255, 255, 255));

    QImage rgb(8, 2, QImage::Format_RGB32);
    rgb.fill(Qt::white);
    DrawLine(rgb, 7, 1, -5, 1, Qt::yellow);
    EXPECT_EQ(rgb.pixel(7, 1), qRgb(255, 255, 0));
    EXPECT_EQ(rgb.pixel(0, 1), qRgb(255, 255, 0));
    EXPECT_EQ(rgb.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
