// The greyline on the beam map: each written pixel against the sun's altitude at its centre, and
// the exports carrying it.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>

#include "azimuthal/beamexport.h"
#include "azimuthal/beammap.h"
#include "sun/sunposition.h"
#include "sun/utctime.h"
#include "tests/qstringprint.h"

namespace azimuthal {
namespace {

constexpr QRgb kSeaRgb = 0xFF0000CE;

std::int64_t At(const char* text) {
    const std::optional<std::int64_t> t = sun::ParseUtcTime(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(0);
}

class GreylineTest : public ::testing::Test {
protected:
    QImage Write(const char* home, const char* name, int size, std::optional<std::int64_t> time) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(WriteBeamMapFile(QString::fromLatin1(home), path, size, true, time), 0);
        return QImage(path).convertToFormat(QImage::Format_ARGB32);
    }
    QTemporaryDir dir;
};

// qth --azimuthal-map HOME FILE --no-grid --time T: a sea pixel whose centre has the sun above the
// horizon keeps exactly the sea colour, one with the sun below -18 degrees never has it. The
// times put the night round home's antipode (the disc's rim) and away from it, and the twilight
// over home itself.
TEST_F(GreylineTest, SeaPixelsFollowTheSolarAltitudeAtTheirCentre) {
    struct Case {
        const char* home;
        const char* time;
    };
    for (const Case& c :
         {Case{"JO43VX", "2026-12-21T12:00Z"}, Case{"JO43VX", "2026-06-21T20:00Z"},
          Case{"QF56OC", "2026-03-20T09:30Z"}, Case{"KP20LE", "2026-06-21T00:00Z"}}) {
        constexpr int kSize = 500;
        const QImage plain = Write(c.home, "plain.png", kSize, std::nullopt);
        const QImage shaded = Write(c.home, "shaded.png", kSize, At(c.time));
        ASSERT_EQ(shaded.size(), QSize(kSize, kSize));
        BeamMap map;
        ASSERT_TRUE(map.SetHome(c.home));
        const DiscPlacement disc = PlaceDisc(kSize, kSize, false);
        const sun::SubSolarPoint sunNow = sun::SubSolarPointAt(At(c.time));
        long day = 0, night = 0, twilight = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (plain.pixel(x, y) != kSeaRgb) continue;  // land, borders, the rim
                double lon = 0, lat = 0;
                const DiscPoint p{(x + 0.5 - disc.Centre.x()) / disc.Radius,
                                  (disc.Centre.y() - y - 0.5) / disc.Radius};
                if (!map.HomeProjection().Inverse(p, lon, lat)) continue;
                const double alt = sun::SolarAltitudeDeg(sunNow, lon, lat);
                const bool sea = shaded.pixel(x, y) == kSeaRgb;
                if (alt > 0) {
                    ++day;
                    ASSERT_TRUE(sea) << c.time << " " << x << "," << y << " alt " << alt;
                } else if (alt < -18) {
                    ++night;
                    ASSERT_FALSE(sea) << c.time << " " << x << "," << y << " alt " << alt;
                } else {
                    twilight += !sea;
                }
            }
        }
        // Every case has all three.
        EXPECT_GT(day, 1000) << c.time;
        EXPECT_GT(night, 1000) << c.time;
        EXPECT_GT(twilight, 1000) << c.time;
    }
}

TEST_F(GreylineTest, ExportsCarryItOnlyWhenOn) {
    BeamMap map;
    ASSERT_TRUE(map.SetHome("JO43VX"));
    ExportSettings settings;
    settings.Size = 300;
    const auto write = [&](const QString& name) {
        QString error;
        EXPECT_TRUE(ExportBeamMap(map, dir.filePath(name), settings, error)) << error.toStdString();
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray svg = write("plain.svg"), png = write("plain.png");
    const int generation = map.SunGeneration();
    map.SetSun(sun::SubSolarPointAt(At("2026-12-21T12:00Z")));
    EXPECT_EQ(map.SunGeneration(), generation + 1);
    const QByteArray shadedSvg = write("shaded.svg"), shadedPng = write("shaded.png");
    // Three bands of see-through black, and nothing of them without the sun.
    EXPECT_EQ(svg.count("fill=\"#000000\" fill-opacity"), 0);
    EXPECT_EQ(shadedSvg.count("fill=\"#000000\" fill-opacity"), 3);
    EXPECT_NE(png, shadedPng);
    const QByteArray pdf = write("shaded.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Off again: the map as before, byte for byte.
    map.SetSun(std::nullopt);
    EXPECT_EQ(write("again.png"), png);
}

}  // namespace
}  // namespace azimuthal
