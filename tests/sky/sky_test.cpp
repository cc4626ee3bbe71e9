// The moon's place and window against PyEphem, an ephemeris independent of libnova: the figures in
// the tables come from tests/sky/pyephem_reference.py (topocentric, pressure 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "sky/moonwindow.h"
#include "sky/skyposition.h"
#include "sun/sunposition.h"
#include "sun/utctime.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

std::int64_t At(std::string_view text) {
    const std::optional<std::int64_t> t = sun::ParseUtcTime(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(0);
}

sun::CivilDate Date(std::string_view text) {
    const std::optional<sun::CivilDate> d = sun::ParseUtcDate(text);
    EXPECT_TRUE(d) << text;
    return d.value_or(sun::CivilDate{});
}

// The angle between two directions on the sky: meaningful near the zenith too, where the
// azimuth alone is not.
double SkyAngleDeg(double az1, double el1, double az2, double el2) {
    const double c = std::sin(el1 * kRad) * std::sin(el2 * kRad) +
                     std::cos(el1 * kRad) * std::cos(el2 * kRad) * std::cos((az1 - az2) * kRad);
    return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

struct MoonCase {
    const char* name;
    const char* utc;
    double lon, lat, az, el;
};

// Both hemispheres, inside the polar circles, the moon near the horizon (where the parallax is
// largest) and within a few hundredths of a degree of the zenith (where the azimuth turns fast).
const MoonCase kMoon[] = {
    // name, UTC, lon, lat, PyEphem's azimuth and elevation
    {"munich_evening", "2026-12-28T18:00:00Z", 11.5, 48.1, 41.7475, -28.4518},
    {"boston_night", "2026-12-29T03:30:00Z", -71.06, 42.36, 88.9691, 2.4132},
    {"sydney_morning", "2026-03-10T20:00:00Z", 151.2, -33.9, 311.1304, 80.8007},
    {"quito", "2026-07-04T01:15:00Z", -78.5, -0.2, 103.3387, -17.6714},
    {"tromso", "2026-01-05T12:00:00Z", 18.95, 69.65, 348.2723, -1.8405},
    {"tromso_moon_all_day", "2026-01-01T20:00:00Z", 18.95, 69.65, 157.1384, 46.4505},
    {"mcmurdo", "2026-06-15T06:00:00Z", 166.67, -77.85, 290.9787, -25.1121},
    {"reykjavik_2030", "2030-11-20T22:45:30Z", -21.9, 64.15, 24.4386, -29.2024},
    {"tokyo_2019", "2019-05-01T11:11:00Z", 139.7, 35.7, 331.6730, -55.8235},
    {"zenith_south_of_equator", "2026-09-12T04:00:00Z", 129.822, -3.516, 165.8007, 89.9995},
    {"zenith_north_of_equator", "2026-02-03T16:20:00Z", 140.259, 8.949, 20.5361, 89.9990},
    {"horizon_north", "2026-05-20T09:00:00Z", -26.5, 52.0, 47.7042, 0.2994},
    {"horizon_south", "2026-10-02T23:40:00Z", 146.1, -41.3, 309.7481, 0.2865},
};

class MoonTable : public ::testing::TestWithParam<MoonCase> {};

TEST_P(MoonTable, WithinFiveHundredthsOfADegreeOfPyEphem) {
    const MoonCase& c = GetParam();
    ASSERT_TRUE(sky::MoonAvailable().Available) << sky::MoonAvailable().Error;
    const sky::HorizonPosition p = sky::MoonAt(At(c.utc), c.lon, c.lat);
    EXPECT_LT(SkyAngleDeg(p.AzimuthDeg, p.ElevationDeg, c.az, c.el), 0.05)
        << p.AzimuthDeg << " / " << p.ElevationDeg;
    EXPECT_GE(p.AzimuthDeg, 0);
    EXPECT_LT(p.AzimuthDeg, 360);
}

INSTANTIATE_TEST_SUITE_P(Places, MoonTable, ::testing::ValuesIn(kMoon),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoonPosition, ParallaxLowersTheMoonByUpToADegree) {
    // At the sub-lunar point the geocentric and topocentric moon coincide; 90 degrees away it
    // stands on the geocentric horizon but, seen from the surface, about 0.95 degrees below it.
    const std::int64_t t = At("2026-12-28T18:00Z");
    const sky::GeocentricPlace g = sky::GeocentricMoonAt(t);
    EXPECT_GT(sky::SeenFrom(g, g.Lon, g.Lat).ElevationDeg, 89.9);
    const double parallax = std::asin(6378.137 / g.DistanceKm) / kRad;
    const sky::HorizonPosition side = sky::SeenFrom(g, g.Lon + 90, 0);
    if (std::abs(g.Lat) < 1) {
        EXPECT_NEAR(side.ElevationDeg, -parallax, 0.05);
    }
    EXPECT_GT(parallax, 0.88);
    EXPECT_LT(parallax, 1.03);
}

TEST(SunPosition, SameFrameAsTheMoon) {
    // The sun's place from the sun folder, seen the same way: north-based azimuth, no refraction.
    const MoonCase kSun[] = {
        {"munich_noon", "2026-06-21T11:14:00Z", 11.5, 48.1, 179.0050, 65.3343},
        {"sydney_dusk", "2026-12-21T08:50:00Z", 151.2, -33.9, 242.8750, 2.0045},
        {"tromso_midnight_sun", "2026-06-21T23:00:00Z", 18.95, 69.65, 3.1888, 3.1178},
    };
    for (const MoonCase& c : kSun) {
        const sky::HorizonPosition p = sky::BodyAt(sky::Body::Sun, At(c.utc), c.lon, c.lat);
        EXPECT_LT(SkyAngleDeg(p.AzimuthDeg, p.ElevationDeg, c.az, c.el), 0.02) << c.name;
    }
}

TEST(DeltaT, MeasuredTodayNotLibnovasEstimate) {
    EXPECT_NEAR(sky::DeltaTSeconds(2026.0), 69.2, 0.5);
    EXPECT_NEAR(sky::DeltaTSeconds(2000.0), 63.8, 0.1);
    EXPECT_NEAR(sky::DeltaTSeconds(2012.5), (66.07 + 67.64) / 2, 0.01);
    // Centuries away the parabola: positive, growing both ways.
    EXPECT_GT(sky::DeltaTSeconds(1200), sky::DeltaTSeconds(1600));
    EXPECT_GT(sky::DeltaTSeconds(2900), sky::DeltaTSeconds(2300));
}

struct WindowCase {
    const char* name;
    const char* date;
    double lonA, latA, lonB, latB;
    std::vector<sky::Interval> expected;
};

// Two stations a day; Tromso on a date the moon never rises there and one it never sets (the
// window is then the other station's).
const WindowCase kWindows[] = {
    // name, date, home, target, PyEphem's minutes of the common window
    {"munich_boston", "2026-12-28", 11.5, 48.1, -71.06, 42.36, {{123.01, 587.44}}},
    {"munich_sydney", "2026-12-28", 11.5, 48.1, 151.2, -33.9, {{1286.19, 1440.00}}},
    {"capetown_buenosaires", "2026-04-14", 18.42, -33.92, -58.38, -34.6, {{423.87, 872.04}}},
    {"tokyo_honolulu", "2026-08-01", 139.7, 35.7, -157.86, 21.3, {{675.07, 1125.92}}},
    {"tromso_moon_never_up", "2026-01-13", 18.95, 69.65, 11.5, 48.1, {}},
    {"tromso_moon_always_up",
     "2026-01-01",
     18.95,
     69.65,
     11.5,
     48.1,
     {{0.00, 310.29}, {786.94, 1440.00}}},
};

class WindowTable : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowTable, EdgesWithinTwoMinutesOfPyEphem) {
    const WindowCase& c = GetParam();
    ASSERT_TRUE(sky::MoonAvailable().Available) << sky::MoonAvailable().Error;
    const sky::MoonTrack track(Date(c.date));
    const std::vector<sky::Interval> window =
        sky::CommonIntervals(track.UpIntervals(c.lonA, c.latA), track.UpIntervals(c.lonB, c.latB));
    ASSERT_EQ(window.size(), c.expected.size()) << sky::WindowText(window);
    for (std::size_t i = 0; i < window.size(); ++i) {
        EXPECT_NEAR(window[i].From, c.expected[i].From, 2.0) << i;
        EXPECT_NEAR(window[i].To, c.expected[i].To, 2.0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, WindowTable, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoonWindow, PolarStationAloneNeverUpOrAllDay) {
    EXPECT_TRUE(sky::MoonTrack(Date("2026-01-13")).UpIntervals(18.95, 69.65).empty());
    const std::vector<sky::Interval> allDay =
        sky::MoonTrack(Date("2026-01-01")).UpIntervals(18.95, 69.65);
    ASSERT_EQ(allDay.size(), 1u);
    EXPECT_EQ(allDay[0].From, 0);
    EXPECT_EQ(allDay[0].To, 1440);
    EXPECT_EQ(sky::WindowText(allDay), "00:00-24:00");
}

TEST(MoonWindow, TextRoundsToMinutesAndLeavesOutWhatRoundsAway) {
    EXPECT_EQ(sky::WindowText({}), "none");
    EXPECT_EQ(sky::WindowText({{0, 310.29}, {786.94, 1440}}), "00:00-05:10,13:07-24:00");
    EXPECT_EQ(sky::WindowText({{100.6, 101.4}}), "none");
    EXPECT_EQ(sky::WindowText({{100.6, 101.4}, {1439.4, 1440}}), "23:59-24:00");
}

}  // namespace
