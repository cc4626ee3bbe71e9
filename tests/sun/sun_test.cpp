// The sun module against ERFA (tests/sun/erfasun.h), an independent ephemeris and search.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "sun/sunevents.h"
#include "sun/terminator.h"
#include "sun/utctime.h"
#include "tests/sun/erfasun.h"

namespace {

std::int64_t At(std::string_view text) {
    const std::optional<std::int64_t> t = sun::ParseUtcTime(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(0);
}

double Wrap180(double deg) {
    deg = std::fmod(deg, 360);
    if (deg < -180) deg += 360;
    if (deg >= 180) deg -= 360;
    return deg;
}

TEST(SunPosition, SubSolarPointMatchesErfa) {
    for (const char* t : {"2026-03-20T14:46Z", "2026-06-21T08:24Z", "2026-12-21T20:50Z",
                          "2000-01-01T12:00Z", "2031-09-23T00:00:30Z"}) {
        const sun::SubSolarPoint p = sun::SubSolarPointAt(At(t));
        double lon = 0, lat = 0;
        erfasun::SubSolar(At(t), lon, lat);
        EXPECT_NEAR(Wrap180(p.Lon - lon), 0, 0.01) << t;
        EXPECT_NEAR(p.Lat, lat, 0.01) << t;
    }
}

// Rise and set within the UTC date by ERFA, scanned minute by minute: minutes after 00:00, with
// the fraction from a straight line between the two minutes around the crossing.
struct Scanned {
    std::optional<double> rise, set;
    bool alwaysUp = false, alwaysDown = false;
};

Scanned ScanWithErfa(const sun::CivilDate& date, double lon, double lat) {
    const std::int64_t start = sun::DaysFromCivil(date) * 86400;
    Scanned s;
    double prev = erfasun::AltitudeDeg(start, lon, lat) - sun::kRiseSetAltitudeDeg;
    bool up = prev >= 0, down = prev < 0;
    for (int m = 1; m <= 1440; ++m) {
        const double v = erfasun::AltitudeDeg(start + 60 * m, lon, lat) - sun::kRiseSetAltitudeDeg;
        up = up && v >= 0;
        down = down && v < 0;
        if ((prev >= 0) != (v >= 0)) {
            const double at = m - 1 + prev / (prev - v);
            std::optional<double>& slot = v >= 0 ? s.rise : s.set;
            if (!slot) slot = at;
        }
        prev = v;
    }
    s.alwaysUp = up;
    s.alwaysDown = down;
    return s;
}

struct DayCase {
    const char* name;
    const char* date;
    double lon, lat;
    sun::DayKind kind;
};

// Places and dates: the equator, +-60 and +-65, inside both polar circles at both solstices and
// the equinoxes, and east of 150 degrees where the UTC date holds the local evening's sunset
// and the next morning's sunrise.
const DayCase kDays[] = {
    {"equator_equinox", "2026-03-20", 0, 0, sun::DayKind::Events},
    {"equator_june", "2026-06-21", 30, 0, sun::DayKind::Events},
    {"quito_december", "2026-12-21", -78.5, -0.2, sun::DayKind::Events},
    {"north60_june", "2026-06-21", 10.75, 59.9, sun::DayKind::Events},
    {"north60_december", "2026-12-21", 10.75, 59.9, sun::DayKind::Events},
    {"north60_september", "2026-09-23", 24.9, 60.2, sun::DayKind::Events},
    {"south60_june", "2026-06-21", -45, -60, sun::DayKind::Events},
    {"south60_december", "2026-12-21", -45, -60, sun::DayKind::Events},
    {"north65_june", "2026-06-20", -18, 65, sun::DayKind::Events},
    {"south65_march", "2026-03-20", 140, -65, sun::DayKind::Events},
    {"sydney_december", "2026-12-21", 151.2, -33.9, sun::DayKind::Events},
    {"east150_march", "2026-03-20", 150, 45, sun::DayKind::Events},
    {"west170_june", "2026-06-21", -170, 40, sun::DayKind::Events},
    // The last night before the midnight sun: it rises at 00:13 and sets only the next date.
    {"polar_edge_rise_only", "2026-06-06", 0, 66.5, sun::DayKind::Events},
    {"tromso_june", "2026-06-21", 18.95, 69.65, sun::DayKind::PolarDay},
    {"tromso_december", "2026-12-21", 18.95, 69.65, sun::DayKind::PolarNight},
    {"tromso_march", "2026-03-20", 18.95, 69.65, sun::DayKind::Events},
    {"svalbard_september", "2026-09-23", 15.6, 78.2, sun::DayKind::Events},
    {"antarctic_june", "2026-06-21", 0, -75, sun::DayKind::PolarNight},
    {"antarctic_december", "2026-12-21", 0, -75, sun::DayKind::PolarDay},
    {"north_pole_june", "2026-06-21", 0, 90, sun::DayKind::PolarDay},
    {"south_pole_june", "2026-06-21", 0, -90, sun::DayKind::PolarNight},
};

class SunDayTable : public ::testing::TestWithParam<DayCase> {};

TEST_P(SunDayTable, RiseAndSetWithinAMinuteOfErfa) {
    const DayCase& c = GetParam();
    const std::optional<sun::CivilDate> parsed = sun::ParseUtcDate(c.date);
    ASSERT_TRUE(parsed);
    const sun::CivilDate date = *parsed;
    const sun::SunDay day = sun::SunTrack(date).DayAt(c.lon, c.lat);
    const Scanned expected = ScanWithErfa(date, c.lon, c.lat);

    EXPECT_EQ(day.Kind, c.kind);
    EXPECT_EQ(day.Kind == sun::DayKind::PolarDay, expected.alwaysUp);
    EXPECT_EQ(day.Kind == sun::DayKind::PolarNight, expected.alwaysDown);
    ASSERT_EQ(day.Rise.has_value(), expected.rise.has_value());
    ASSERT_EQ(day.Set.has_value(), expected.set.has_value());
    // Within a minute up to 65 degrees. Beyond, where the sun grazes the horizon and a
    // hundredth of a degree is minutes, only the day's kind and which events happen must agree.
    const double minutes = std::abs(c.lat) <= 65 ? 1.0 : 3.0;
    if (day.Rise) {
        EXPECT_LE(std::abs(*day.Rise - *expected.rise), minutes);
    }
    if (day.Set) {
        EXPECT_LE(std::abs(*day.Set - *expected.set), minutes);
    }
    if (c.kind != sun::DayKind::Events) {
        EXPECT_FALSE(day.Rise || day.Set);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, SunDayTable, ::testing::ValuesIn(kDays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SunDay, FarEastTheUtcDateHoldsTheEveningBeforeTheMorning) {
    // Sydney, 21 December: the almanac's sunset 20:05 AEDT is 09:05 UTC, and the next
    // morning's sunrise 05:41 AEDT on the 22nd is 18:41 UTC on the 21st.
    const sun::SunDay day = sun::SunTrack({2026, 12, 21}).DayAt(151.2, -33.9);
    ASSERT_TRUE(day.Rise && day.Set);
    EXPECT_GT(*day.Rise, *day.Set);
    EXPECT_NEAR(*day.Set, 9 * 60 + 5, 6);
    EXPECT_NEAR(*day.Rise, 18 * 60 + 41, 6);
}

TEST(Terminator, AtTheEquinoxItRunsAlongTheMeridiansNinetyDegreesFromTheSun) {
    // The March equinox 2026 is at 14:46 UTC: the declination is within 0.01 degrees of zero.
    const std::int64_t t = At("2026-03-20T14:46Z");
    double sunLon = 0, sunLat = 0;
    erfasun::SubSolar(t, sunLon, sunLat);
    ASSERT_NEAR(sunLat, 0, 0.01);
    const sun::SubSolarPoint p = sun::SubSolarPointAt(t);
    // Rows of 0.05-degree pixels, centres from -180.
    std::vector<std::uint8_t> levels(7200);
    for (double lat : {-70.0, -45.0, 0.0, 30.0, 60.0}) {
        sun::ShadeRow(p, lat, -180, 0.05, levels);
        for (double side : {-1.0, 1.0}) {
            const auto level = [&](double lon) {
                const double x = std::round((Wrap180(lon) + 180) / 0.05);
                return levels[static_cast<std::size_t>(x) % levels.size()];
            };
            EXPECT_EQ(level(sunLon + side * 89.9), 0) << lat << " " << side;
            EXPECT_EQ(level(sunLon + side * 90.1), 1) << lat << " " << side;
        }
    }
}

TEST(Terminator, BandsFollowTheTrueSolarAltitude) {
    // Every band edge within 0.1 degrees of solar altitude: pixels further than that from an
    // edge get exactly the number of bands the sun is below, by ERFA; rows cover both poles.
    std::vector<std::uint8_t> levels(720);
    for (const char* t : {"2026-06-21T08:24Z", "2026-12-21T20:50Z", "2026-09-23T03:00Z"}) {
        const sun::SubSolarPoint p = sun::SubSolarPointAt(At(t));
        double sunLon = 0, sunLat = 0;
        erfasun::SubSolar(At(t), sunLon, sunLat);
        int checked = 0;
        for (double lat = -90; lat <= 90; lat += 2.5) {
            sun::ShadeRow(p, lat, -179.75, 0.5, levels);
            for (std::size_t x = 0; x < levels.size(); ++x) {
                const double lon = -179.75 + 0.5 * static_cast<double>(x);
                const double alt = sun::SolarAltitudeDeg({sunLon, sunLat}, lon, lat);
                int below = 0;
                bool nearEdge = false;
                for (double edge : sun::kShadeAltitudesDeg) {
                    below += alt < edge;
                    nearEdge = nearEdge || std::abs(alt - edge) < 0.1;
                }
                if (nearEdge) continue;
                ++checked;
                ASSERT_EQ(levels[x], below) << t << " lon " << lon << " lat " << lat;
            }
        }
        EXPECT_GT(checked, 50000);
    }
}

TEST(Terminator, HalfArcPutsTheTerminatorAtAltitudeZero) {
    for (const char* t : {"2026-06-21T12:00Z", "2026-12-21T00:00Z", "2027-04-10T17:30Z"}) {
        const sun::SubSolarPoint p = sun::SubSolarPointAt(At(t));
        for (double lat = -85; lat <= 85; lat += 5) {
            const double arc = sun::HalfArcDeg(lat, p.Lat, 0);
            if (arc <= 0 || arc >= 180) continue;  // polar day or night on that circle
            for (double side : {-1.0, 1.0}) {
                EXPECT_NEAR(erfasun::AltitudeDeg(At(t), p.Lon + side * arc, lat), 0, 0.1)
                    << t << " " << lat;
            }
        }
    }
}

TEST(UtcTime, ParsesOnlyWhatExists) {
    struct Case {
        const char* text;
        bool date, time;
    };
    const Case cases[] = {
        {"2026-12-21", true, false},
        {"2028-02-29", true, false},
        {"2027-02-29", false, false},
        {"2026-13-01", false, false},
        {"2026-04-31", false, false},
        {"0999-01-01", false, false},
        {"2026-1-01", false, false},
        {"2026-12-21 ", false, false},
        {"2026-12-21T12:00Z", false, true},
        {"2026-12-21T23:59:59Z", false, true},
        {"2026-12-21T24:00Z", false, false},
        {"2026-12-21T12:00", false, false},
        {"2026-12-21T12:00+01:00", false, false},
        {"2026-12-21T12:60Z", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sun::ParseUtcDate(c.text).has_value(), c.date) << c.text;
        EXPECT_EQ(sun::ParseUtcTime(c.text).has_value(), c.time) << c.text;
    }
    const std::optional<std::int64_t> s = sun::ParseUtcTime("2026-12-21T12:00Z");
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, 1797854400);  // date -u -d 2026-12-21T12:00Z +%s
    const sun::CivilDate back = sun::UtcDateOf(*s);
    EXPECT_EQ(back.Year * 10000 + back.Month * 100 + back.Day, 20261221);
    EXPECT_EQ(sun::UtcDateOf(-1).Year, 1969);
}

}  // namespace
