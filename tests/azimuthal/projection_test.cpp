// The beam map's projection: where known places land on the disc, the way back from the disc,
// arcs near the antipode and whether the antipode lies on land.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "azimuthal/projectedmap.h"
#include "azimuthal/projection.h"
#include "engine/resolve.h"
#include "engine/trig.h"

namespace azimuthal {
namespace {

constexpr double kRadiusPx = 1000;  // a 2000-pixel picture

struct Place {
    const char* home;
    const char* target;
    // The engine's figures as qthcalc prints them; 0/0 means "take them from GreatCirclePath".
    double distanceKm, bearingDeg;
};

// clang-format off
const Place kPlaces[] = {
    {"JO43VX", "JO62QM", 288.1171, 122.7781},   // Berlin
    {"JO43VX", "EK57C",  408.5263, 184.2367},   // an old QRA locator
    {"JO43VX", "QF56OD", 0, 0},                 // Sydney, far and across the Indian Ocean
    {"JO43VX", "FN20XR", 0, 0},                 // New York
    {"JO43VX", "AD07AA", 0, 0},                 // close to the antipode, across the date line
    {"JO43VX", "+0/+90", 0, 0},                 // north pole
    {"JO43VX", "+0/-90", 0, 0},                 // south pole
    {"JO43VX", "JO43VX", 0, 0},                 // home itself: the centre
    {"RE78IR", "JO43VX", 0, 0},                 // New Zealand to Germany, nearly antipodal
    {"+0.0/+89.5", "JO43VX", 0, 0},             // home next to the pole
    {"FN20XR", "PM95VQ", 0, 0},                 // New York to Tokyo, over the pole
};
// clang-format on

void Resolve(const char* text, long double& lon, long double& lat) {
    bool ok = false;
    qthber::ResolvePosition(text, lon, lat, ok);
    ASSERT_TRUE(ok) << text;
}

// Each place runs through what draws the shorelines: the projection of a two-point border,
// then the step to picture pixels.
TEST(ProjectionTable, PlacesLieAtTheirBearingAndDistanceWithinOnePixel) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(std::string(place.home) + " -> " + place.target);
        long double hlon = 0, hlat = 0, tlon = 0, tlat = 0;
        Resolve(place.home, hlon, hlat);
        Resolve(place.target, tlon, tlat);
        long double dist = place.distanceKm, bearing = place.bearingDeg;
        if (dist == 0) qthber::GreatCirclePath(hlon, hlat, tlon, tlat, dist, bearing);

        Shorelines data;
        const UnitVector v = ToUnitVector(static_cast<double>(tlon), static_cast<double>(tlat));
        data.Points = {v, v};
        data.Features = {{FeatureKind::Border, 0, 2}};
        const ProjectedMap map = ProjectShorelines(
            data, Projection(static_cast<double>(hlon), static_cast<double>(hlat)));
        const PixelPaths px = ToPixels(map, kRadiusPx, kRadiusPx, kRadiusPx, 0);
        ASSERT_EQ(px.Borders.size(), 1u);

        // Angle b clockwise from up, radius d / 20004.5 of the disc's radius.
        const double r = static_cast<double>(dist) / 20004.5 * kRadiusPx;
        const double b = static_cast<double>(bearing) * M_PI / 180;
        const double ex = kRadiusPx + r * std::sin(b), ey = kRadiusPx - r * std::cos(b);
        EXPECT_NEAR(px.Xy[0], ex, 1.0);
        EXPECT_NEAR(px.Xy[1], ey, 1.0);
    }
}

TEST(Projection, InverseFindsTheProjectedPlaceAgain) {
    const Projection projection(9.7917, 53.9792);
    for (double x = -0.99; x < 1; x += 0.09) {
        for (double y = -0.99; y < 1; y += 0.09) {
            if (std::hypot(x, y) > 0.999) continue;
            double lon = 0, lat = 0;
            ASSERT_TRUE(projection.Inverse({x, y}, lon, lat));
            const DiscPoint back = projection.Forward(lon, lat);
            EXPECT_NEAR(back.X, x, 1e-9) << x << " " << y;
            EXPECT_NEAR(back.Y, y, 1e-9) << x << " " << y;
        }
    }
    double lon = 0, lat = 0;
    EXPECT_FALSE(projection.Inverse({0.8, 0.7}, lon, lat));
}

// A short border passing the antipode closely must bend along the rim, not cut across the disc.
TEST(ProjectedMap, ArcsNearTheAntipodeFollowTheRim) {
    const double hlon = 10, hlat = 50;
    const double alon = hlon - 180, alat = -hlat;  // the antipode
    for (const double offset : {0.3, 0.01, 0.0}) {
        SCOPED_TRACE(offset);
        Shorelines data;
        data.Points = {ToUnitVector(alon - 0.5, alat + offset),
                       ToUnitVector(alon + 0.5, alat + offset)};
        data.Features = {{FeatureKind::Border, 0, 2}};
        const ProjectedMap map = ProjectShorelines(data, Projection(hlon, hlat));
        ASSERT_EQ(map.Borders.size(), 1u);
        const auto& path = map.Borders[0];
        ASSERT_GT(path.Count, 10u);
        for (std::uint32_t i = 1; i < path.Count; ++i) {
            const DiscPoint a = map.Points[path.First + i - 1], b = map.Points[path.First + i];
            EXPECT_LT(std::hypot(a.X - b.X, a.Y - b.Y), 0.05) << i;
            EXPECT_GT(std::hypot(b.X, b.Y), 0.9) << i;
        }
    }
}

// A square island of 10 x 10 degrees around (lon, lat), anticlockwise (land on its left),
// optionally with a lake of 4 x 4 degrees in its middle, clockwise.
Shorelines Island(double lon, double lat, bool withLake) {
    Shorelines s;
    auto ring = [&](FeatureKind kind, double half, bool clockwise) {
        const std::uint32_t first = static_cast<std::uint32_t>(s.Points.size());
        const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            const int k = clockwise ? 3 - i : i;
            // points along each side, so the rings stay close to their lon/lat squares
            for (int j = 0; j < 10; ++j) {
                const int n = clockwise ? (k + 3) % 4 : (k + 1) % 4;
                const double t = j / 10.0;
                s.Points.push_back(
                    ToUnitVector(lon + half * (corners[k][0] * (1 - t) + corners[n][0] * t),
                                 lat + half * (corners[k][1] * (1 - t) + corners[n][1] * t)));
            }
        }
        s.Features.push_back({kind, first, static_cast<std::uint32_t>(s.Points.size()) - first});
    };
    ring(FeatureKind::Land, 5, false);
    if (withLake) ring(FeatureKind::Lake, 2, true);
    return s;
}

TEST(ProjectedMap, KnowsWhetherTheAntipodeIsOnLand) {
    struct Case {
        const char* what;
        double homeLon, homeLat;
        bool withLake, onLand;
    };
    // The island lies around 20 E 10 S; its antipode is 160 W 10 N.
    // clang-format off
    const Case cases[] = {
        {"home far from the island's antipode",    10,  50, false, false},
        {"home at the island's antipode",        -160,  10, false, true},
        {"antipode in the island, off the lake", -157,  13, true,  true},
        {"antipode in the island's lake",        -160,  10, true,  false},
        {"home on the island itself",              20, -10, true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProjectedMap map =
            ProjectShorelines(Island(20, -10, c.withLake), Projection(c.homeLon, c.homeLat));
        EXPECT_EQ(map.AntipodeOnLand, c.onLand);
    }
}

TEST(PixelPaths, DropsPointsCloserThanTheToleranceAndRingsThatShrinkAway) {
    Shorelines s = Island(20, -10, false);
    const ProjectedMap map = ProjectShorelines(s, Projection(20, -10));
    // 10 degrees of island are about 1100 km: 5.5 % of the radius.
    const PixelPaths big = ToPixels(map, 500, 500, 500, 0.5);
    ASSERT_EQ(big.Rings.size(), 1u);
    EXPECT_EQ(big.Rings[0].Count, map.Rings[0].Count);  // over a pixel apart: all kept
    const PixelPaths coarse = ToPixels(map, 500, 500, 500, 10);
    ASSERT_EQ(coarse.Rings.size(), 1u);
    EXPECT_LT(coarse.Rings[0].Count, 12u);
    EXPECT_TRUE(ToPixels(map, 5, 5, 5, 0.5).Rings.empty());  // under a pixel across
}

}  // namespace
}  // namespace azimuthal
