// The beam map's own pixel work: the land filler (winding rule, pixel centres, coverage) and the
// smoothed lines.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "azimuthal/landraster.h"
#include "azimuthal/smoothline.h"

namespace azimuthal {
namespace {

// Rings given as corner lists, y down, turning the way they are written.
PixelPaths Rings(const std::vector<std::vector<std::pair<float, float>>>& rings) {
    PixelPaths p;
    for (const auto& ring : rings) {
        p.Rings.push_back(
            {static_cast<std::uint32_t>(p.Xy.size() / 2), static_cast<std::uint32_t>(ring.size())});
        for (auto [x, y] : ring) p.Xy.push_back(x), p.Xy.push_back(y);
    }
    return p;
}

std::vector<float> Coverage(const PixelPaths& paths, int size, int subrows) {
    std::vector<float> out(size * size, 0.0f);
    LandRaster(size, size, subrows).Fill(paths, [&](int y, const float* c, int x0, int x1) {
        for (int x = x0; x < x1; ++x) out[y * size + x] = c[x];
    });
    return out;
}

TEST(LandRaster, FillsByTheWindingRuleAtPixelCentres) {
    using Square = std::vector<std::pair<float, float>>;
    auto square = [](float x0, float y0, float x1, float y1, bool reversed) {
        Square s{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        if (reversed) std::reverse(s.begin(), s.end());
        return s;
    };
    struct Case {
        const char* what;
        PixelPaths paths;
        int x, y;
        float want;
    };
    // clang-format off
    const Case cases[] = {
        {"inside",                      Rings({square(2, 2, 6, 6, false)}),                        3, 3, 1},
        {"centre just inside the edge", Rings({square(2.4f, 2, 6, 6, false)}),                     2, 3, 1},
        {"centre just outside",         Rings({square(2.6f, 2, 6, 6, false)}),                     2, 3, 0},
        {"right edge excludes",         Rings({square(2, 2, 5.5f, 6, false)}),                     5, 3, 0},
        {"overlap counts once",         Rings({square(2, 2, 6, 6, false), square(3, 3, 7, 7, false)}), 4, 4, 1},
        {"hole turning the other way",  Rings({square(1, 1, 8, 8, false), square(3, 3, 6, 6, true)}),  4, 4, 0},
        {"island in the hole",          Rings({square(1, 1, 8, 8, false), square(3, 3, 6, 6, true),
                                               square(4, 4, 5, 5, false)}),                       4, 4, 1},
        {"ring beyond the picture",     Rings({square(-5, -5, 20, 20, false)}),                    0, 9, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Coverage(c.paths, 10, 1)[c.y * 10 + c.x], c.want);
    }
}

TEST(LandRaster, SmoothedEdgesCoverTheirShare) {
    // Left edge at x = 2.5: column 2 half covered; top edge at y = 3.5: row 3 half covered.
    const auto cover = Coverage(Rings({{{2.5f, 3.5f}, {8, 3.5f}, {8, 8}, {2.5f, 8}}}), 10, 4);
    EXPECT_FLOAT_EQ(cover[5 * 10 + 5], 1.0f);
    EXPECT_NEAR(cover[5 * 10 + 2], 0.5f, 1e-6);
    EXPECT_NEAR(cover[3 * 10 + 5], 0.5f, 1e-6);
    EXPECT_NEAR(cover[3 * 10 + 2], 0.25f, 1e-6);
    EXPECT_EQ(cover[5 * 10 + 1], 0.0f);
    EXPECT_EQ(cover[5 * 10 + 8], 0.0f);
}

TEST(SmoothLine, BlendsAlongTheLineAndStaysInsideThePicture) {
    std::vector<std::uint32_t> px(10 * 10, 0xFF000000u);
    const PixelRows rows{px.data(), 10, 10, 10};
    DrawSmoothLine(rows, 0, 4.5, 10, 4.5, 0xFFFFFF, 255);  // through the centres of row 4
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(px[4 * 10 + x], 0xFFFFFFFFu) << x;
        EXPECT_EQ(px[3 * 10 + x], 0xFF000000u) << x;
        EXPECT_EQ(px[5 * 10 + x], 0xFF000000u) << x;
    }
    DrawSmoothLine(rows, 2.5, 0, 2.5, 10, 0x0000FF, 128);  // half way to blue down column 2
    EXPECT_EQ(px[7 * 10 + 2], 0xFF000080u);
    // Lines that leave the picture, or lie wholly outside it, touch nothing out of bounds.
    DrawSmoothLine(rows, -100, -50, 200, 300, 0xFF0000, 255);
    DrawSmoothLine(rows, 20, 20, 40, 25, 0xFF0000, 255);
    DrawSmoothLine(rows, NAN, 0, 5, 5, 0xFF0000, 255);
    EXPECT_EQ(px[9 * 10 + 0], 0xFF000000u);
}

}  // namespace
}  // namespace azimuthal
