// Call areas: calls of the big countries placed at their area's centre, checked against centres
// worked out here from the states each area covers; the portable forms; what keeps the
// country's own position; and where the table is found and how a broken one is reported.
#include "callsign/callareas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "callsign/callareasource.h"
#include "callsign/countryfile.h"
#include "callsign/target.h"
#include "engine/pathfigures.h"
#include "engine/resolve.h"

namespace {

using namespace callsign;

// The countries with areas, as the country file writes them, and two without.
const char kCountries[] =
    "United States:            05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    AA,K,N,W,=W6XYZ<40.00/100.00>;\n"
    "Hawaii:                   31:  61:  OC:   21.12:   157.48:    10.0:  KH6:\n"
    "    KH6,NH6;\n"
    "Canada:                   05:  09:  NA:   44.35:    78.75:     5.0:  VE:\n"
    "    VA,VE,VO,VY;\n"
    "Australia:                30:  59:  OC:  -23.70:  -132.33:   -10.0:  VK:\n"
    "    VK;\n"
    "Japan:                    25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\n"
    "    7J,JA,JH;\n"
    "Brazil:                   11:  15:  SA:  -10.00:    53.00:     3.0:  PY:\n"
    "    PP,PU,PY;\n"
    "Argentina:                13:  14:  SA:  -32.50:    62.13:     3.0:  LU:\n"
    "    L2,LU,LW;\n"
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DL;\n";

// Geographic centres of the states and provinces (latitude, longitude east), rounded.
const std::map<std::string, qthber::GeoPosition> kStates = {
    // clang-format off
    {"ME", {-69.2L, 45.4L}}, {"NH", {-71.6L, 43.7L}}, {"VT", {-72.7L, 44.1L}},
    {"MA", {-71.8L, 42.3L}}, {"RI", {-71.6L, 41.7L}}, {"CT", {-72.7L, 41.6L}},
    {"NY", {-75.5L, 42.9L}}, {"NJ", {-74.6L, 40.1L}}, {"PA", {-77.8L, 40.9L}},
    {"DE", {-75.5L, 39.0L}}, {"MD", {-76.8L, 39.0L}}, {"VA", {-78.9L, 37.5L}},
    {"NC", {-79.4L, 35.6L}}, {"SC", {-80.9L, 33.9L}}, {"GA", {-83.4L, 32.7L}},
    {"FL", {-82.4L, 28.6L}}, {"AL", {-86.8L, 32.8L}}, {"TN", {-86.4L, 35.8L}},
    {"KY", {-85.3L, 37.5L}}, {"MS", {-89.7L, 32.7L}}, {"LA", {-92.0L, 31.0L}},
    {"AR", {-92.4L, 34.9L}}, {"OK", {-97.5L, 35.6L}}, {"TX", {-99.3L, 31.5L}},
    {"NM", {-106.1L, 34.4L}}, {"CA", {-119.4L, 37.2L}}, {"WA", {-120.4L, 47.3L}},
    {"OR", {-120.6L, 43.9L}}, {"ID", {-114.6L, 44.4L}}, {"MT", {-109.6L, 47.0L}},
    {"WY", {-107.6L, 43.0L}}, {"NV", {-116.6L, 39.3L}}, {"UT", {-111.7L, 39.4L}},
    {"AZ", {-111.7L, 34.2L}}, {"MI", {-85.4L, 44.3L}}, {"OH", {-82.8L, 40.4L}},
    {"WV", {-80.6L, 38.6L}}, {"IL", {-89.2L, 40.0L}}, {"IN", {-86.3L, 39.9L}},
    {"WI", {-89.8L, 44.4L}}, {"MN", {-94.3L, 46.3L}}, {"IA", {-93.4L, 42.0L}},
    {"MO", {-92.5L, 38.4L}}, {"KS", {-98.4L, 38.5L}}, {"NE", {-99.8L, 41.5L}},
    {"SD", {-100.2L, 44.4L}}, {"ND", {-100.5L, 47.5L}}, {"CO", {-105.5L, 39.0L}},
    {"NS", {-63.0L, 45.0L}}, {"QC", {-72.0L, 52.5L}}, {"ON", {-86.0L, 50.0L}},
    {"MB", {-97.5L, 54.5L}}, {"SK", {-106.0L, 54.5L}}, {"AB", {-114.5L, 55.0L}},
    {"BC", {-125.0L, 54.0L}}, {"NT", {-119.0L, 64.5L}}, {"NB", {-66.4L, 46.5L}},
    {"NL", {-56.0L, 48.6L}}, {"LB", {-62.0L, 54.0L}}, {"NU", {-90.0L, 69.0L}},
    {"YT", {-135.5L, 63.6L}}, {"PE", {-63.2L, 46.4L}},
    {"ACT", {149.0L, -35.5L}}, {"NSW", {147.0L, -32.2L}}, {"VIC", {144.3L, -36.9L}},
    {"QLD", {144.5L, -22.5L}}, {"SA", {135.8L, -30.1L}}, {"WAU", {122.3L, -25.3L}},
    {"TAS", {146.6L, -42.0L}}, {"NTA", {133.4L, -19.4L}},
    {"Tokyo", {139.4L, 35.7L}}, {"Kanagawa", {139.3L, 35.4L}}, {"Chiba", {140.2L, 35.5L}},
    {"Saitama", {139.3L, 36.0L}}, {"Ibaraki", {140.3L, 36.3L}}, {"Tochigi", {139.8L, 36.7L}},
    {"Gunma", {138.9L, 36.5L}}, {"Yamanashi", {138.6L, 35.6L}}, {"Shizuoka", {138.3L, 35.0L}},
    {"Gifu", {137.0L, 35.8L}}, {"Aichi", {137.2L, 35.0L}}, {"Mie", {136.4L, 34.5L}},
    {"Kyoto", {135.5L, 35.2L}}, {"Shiga", {136.1L, 35.2L}}, {"Nara", {135.9L, 34.3L}},
    {"Osaka", {135.5L, 34.6L}}, {"Wakayama", {135.4L, 33.9L}}, {"Hyogo", {134.8L, 35.0L}},
    {"Okayama", {133.8L, 34.9L}}, {"Shimane", {132.6L, 35.1L}}, {"Yamaguchi", {131.5L, 34.2L}},
    {"Tottori", {133.8L, 35.4L}}, {"Hiroshima", {132.8L, 34.6L}}, {"Kagawa", {133.9L, 34.2L}},
    {"Tokushima", {134.2L, 33.9L}}, {"Ehime", {132.8L, 33.6L}}, {"Kochi", {133.4L, 33.5L}},
    {"Fukuoka", {130.6L, 33.6L}}, {"Saga", {130.1L, 33.3L}}, {"Nagasaki", {129.9L, 33.0L}},
    {"Kumamoto", {130.8L, 32.6L}}, {"Oita", {131.4L, 33.2L}}, {"Miyazaki", {131.3L, 32.2L}},
    {"Kagoshima", {130.5L, 31.5L}}, {"Okinawa", {127.9L, 26.5L}}, {"Aomori", {140.8L, 40.8L}},
    {"Iwate", {141.4L, 39.6L}}, {"Akita", {140.3L, 39.7L}}, {"Yamagata", {140.1L, 38.4L}},
    {"Miyagi", {140.9L, 38.4L}}, {"Fukushima", {140.2L, 37.4L}}, {"Hokkaido", {142.8L, 43.4L}},
    {"Toyama", {137.2L, 36.6L}}, {"Ishikawa", {136.8L, 36.8L}}, {"Fukui", {136.2L, 35.8L}},
    {"Niigata", {138.9L, 37.5L}}, {"Nagano", {138.0L, 36.1L}},
    // clang-format on
};

// The centre of a group of states: the mean of their centres on the sphere, unweighted (the
// table weights by area; the two agree far closer than to any neighbouring area).
qthber::GeoPosition CentreOf(const std::string& states) {
    double x = 0, y = 0, z = 0;
    std::istringstream in(states);
    for (std::string s; in >> s;) {
        const qthber::GeoPosition p = kStates.at(s);
        const double lat = static_cast<double>(p.Lat) * M_PI / 180;
        const double lon = static_cast<double>(p.Lon) * M_PI / 180;
        x += std::cos(lat) * std::cos(lon);
        y += std::cos(lat) * std::sin(lon);
        z += std::sin(lat);
    }
    return {std::atan2(y, x) * 180 / M_PI, std::atan2(z, std::hypot(x, y)) * 180 / M_PI};
}

long double Km(const qthber::GeoPosition& a, const qthber::GeoPosition& b) {
    return qthber::PathFiguresBetween(a, b).Path.DistanceKm;
}

class CallAreas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ParseFault fault;
        ASSERT_TRUE(ParseCountryFile(kCountries, countries_, fault)) << fault.What;
        // The shipped table, found as the program finds it: beside the test in the build tree,
        // with no copy of the user's in the way.
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        areas_ = LoadFirstCallAreaFile(DefaultCallAreaPaths());
        ASSERT_NE(areas_.Table, nullptr) << areas_.Fault;
    }

    // A call's target as the window and qthcalc get it.
    static CallsignTarget Place(std::string_view call) {
        CallsignTarget target;
        const CallLookup lookup = LookUpCallsign(countries_, call);
        target.Status = lookup.Status;
        target.Entry = lookup.Entry;
        if (!target.Found()) return target;
        target.Place = &countries_.EntityOf(*lookup.Entry);
        PlaceInCallArea(areas_.Table.get(), call, target);
        return target;
    }

    static inline CountryData countries_;
    static inline LoadedCallAreas areas_;
};

TEST_F(CallAreas, EachCallAtTheCentreOfItsAreasStates) {
    const struct {
        const char* call;
        const char* area;
        const char* states;
    } cases[] = {
        // clang-format off
        {"W1AW", "1", "ME NH VT MA RI CT"},  {"K2ABC", "2", "NY NJ"},
        {"N3XYZ", "3", "PA DE MD"},          {"AA4AB", "4", "VA NC SC GA FL AL TN KY"},
        {"W5ABC", "5", "MS LA AR OK TX NM"}, {"W6ABC", "6", "CA"},
        {"KA7ABC", "7", "WA OR ID MT WY NV UT AZ"}, {"W8ABC", "8", "MI OH WV"},
        {"W9ABC", "9", "IL IN WI"},          {"K0ABC", "0", "MN IA MO KS NE SD ND CO"},
        {"VE1AB", "1", "NS"}, {"VE2AB", "2", "QC"}, {"VA3AB", "3", "ON"}, {"VE4AB", "4", "MB"},
        {"VE5AB", "5", "SK"}, {"VE6AB", "6", "AB"}, {"VA7AB", "7", "BC"}, {"VE8AB", "8", "NT"},
        {"VE9AB", "9", "NB"}, {"VO1AB", "VO1", "NL"}, {"VO2AB", "VO2", "LB"},
        {"VY0AB", "VY0", "NU"}, {"VY1AB", "VY1", "YT"}, {"VY2AB", "VY2", "PE"},
        {"VK1AB", "1", "ACT"}, {"VK2AB", "2", "NSW"}, {"VK3AB", "3", "VIC"},
        {"VK4AB", "4", "QLD"}, {"VK5AB", "5", "SA"}, {"VK6AB", "6", "WAU"},
        {"VK7AB", "7", "TAS"}, {"VK8AB", "8", "NTA"},
        {"JA1ABC", "1", "Tokyo Kanagawa Chiba Saitama Ibaraki Tochigi Gunma Yamanashi"},
        {"JH2ABC", "2", "Shizuoka Gifu Aichi Mie"},
        {"JA3ABC", "3", "Kyoto Shiga Nara Osaka Wakayama Hyogo"},
        {"JA4ABC", "4", "Okayama Shimane Yamaguchi Tottori Hiroshima"},
        {"JA5ABC", "5", "Kagawa Tokushima Ehime Kochi"},
        {"JA6ABC", "6", "Fukuoka Saga Nagasaki Kumamoto Oita Miyazaki Kagoshima Okinawa"},
        {"7J7ABC", "7", "Aomori Iwate Akita Yamagata Miyagi Fukushima"},
        {"JA8ABC", "8", "Hokkaido"}, {"JA9ABC", "9", "Toyama Ishikawa Fukui"},
        {"JA0ABC", "0", "Niigata Nagano"},
        // clang-format on
    };
    const qthber::GeoPosition home =
        *qthber::ResolveAnyForm("JO43VX", qthber::AcceptedForms::Window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const CallsignTarget target = Place(c.call);
        ASSERT_TRUE(target.Found());
        ASSERT_NE(target.Area, nullptr);
        EXPECT_EQ(target.Area->Label, c.area);
        const qthber::GeoPosition centre = CentreOf(c.states);
        const long double bearing = qthber::PathFiguresBetween(home, centre).Path.BearingDeg;
        const long double placed =
            qthber::PathFiguresBetween(home, target.Position()).Path.BearingDeg;
        EXPECT_NEAR(static_cast<double>(placed), static_cast<double>(bearing), 3.0);
        // Nearer its own area's centre than any other area's of the country.
        for (const auto& other : cases) {
            if (other.call == c.call || std::string(other.states) == c.states ||
                Place(other.call).Place != target.Place)
                continue;
            EXPECT_LT(Km(target.Position(), centre), Km(target.Position(), CentreOf(other.states)))
                << "nearer to " << other.call << "'s area";
        }
    }
}

// Portable forms, the schemes that go by letters, and what stays where the country file puts it.
TEST_F(CallAreas, PortableDigitsLettersAndTheCountrysOwnPlace) {
    const struct {
        const char* call;
        const char* area;  // empty: no area
        bool countryCentre;
    } cases[] = {
        {"W1AW/6", "6", false},     // the portable digit moves it
        {"w1aw/6/p", "6", false},   // in small letters, under an operating suffix
        {"W1AW/P", "1", false},     // a suffix alone does not
        {"VE3/W1ABC", "3", false},  // the short part is where the station is
        {"W1ABC/VE3", "3", false},
        {"VE3ABC/VO1", "VO1", false},
        {"KH6/W1AW", "", false},  // an entity of its own, without areas
        {"W6XYZ", "", false},     // an exact call with its own position keeps it
        {"KA/DL1ABC", "", true},  // no digit to go by: the country's centre, and the note says so
        {"DL1ABC", "", false},    // a country without areas: unchanged
        {"DL1ABC/6", "", false},
        {"PP5ABC", "PP5", false},  // Brazil: letters and digit
        {"PY5ABC", "PY5", false},
        {"PU2ABC", "PY2", false},  // other letters go by the digit
        {"PY2ABC/1", "PY1", false},
        {"LU1HAB", "H", false},  // Argentina: the suffix's letter, the digit says nothing
        {"LW9HAB/5", "H", false},
        {"L21GAB", "GA-GO", false},
        {"LU5GPX", "GP-GZ", false},
        {"LU5XZA", "XP-XZ", false},
        {"LU5ZA", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        const CallsignTarget target = Place(c.call);
        ASSERT_TRUE(target.Found());
        EXPECT_EQ(target.Area ? target.Area->Label : "", c.area);
        EXPECT_EQ(target.CountryCentre, c.countryCentre);
        if (!target.Area) {
            EXPECT_EQ(target.Position().Lon, target.Entry->Position.Lon);
            EXPECT_EQ(target.Position().Lat, target.Entry->Position.Lat);
        }
    }
    EXPECT_EQ(Place("W6ABC").Area->Name, "California");
}

// Where the user's copy is, it is read; a broken one is reported, not passed over for the
// shipped one.
TEST(CallAreaFile, TheUsersCopyWinsAndItsFaultsAreReported) {
    char name[] = "/tmp/qth-callareas-XXXXXX";
    const std::string folder = mkdtemp(name);
    std::filesystem::create_directories(folder + "/qth");
    const std::string mine = folder + "/qth/callareas.dat";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const struct {
        const char* text;
        const char* fault;  // empty: read
    } cases[] = {
        {"# mine\nK 6 W6 37 -119 6 California\n", ""},
        {"K 6 W6 37 -119 6 California\nK 7 W7 42 -113 7\n", "line 2: expected"},
        {"K 6 W6 37 -191 6 California\n", "line 1: no latitude and longitude"},
        {"K 6 W6 north -119 6 California\n", "line 1: no latitude and longitude"},
        {"\nK 6 W6 37 -119 6,W,#H California\n", "line 2: not a key: \"W\""},
        {"K 6 W6 37 -119 6,#h California\n", "line 1: not a key: \"#h\""},
        {"K 6 W6 37 -119 #GA-HO California\n", "line 1: not a key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(mine) << c.text;
        const LoadedCallAreas loaded = LoadFirstCallAreaFile(DefaultCallAreaPaths());
        EXPECT_EQ(loaded.Path, mine);
        if (*c.fault == 0) {
            ASSERT_NE(loaded.Table, nullptr) << loaded.Fault;
            ASSERT_EQ(loaded.Table->Areas.size(), 1u);
            EXPECT_EQ(loaded.Table->Areas[0].Centre.Lon, -119);
        } else {
            EXPECT_EQ(loaded.Table, nullptr);
            EXPECT_NE(loaded.Fault.find(c.fault), std::string::npos) << loaded.Fault;
        }
    }
    std::filesystem::remove_all(folder);
}

// What is no table ends in a fault that says why, and never in a wait: a FIFO without a writer
// would block a stream's read for ever, a device or a sparse giant would be read without end.
TEST(CallAreaFile, FilesThatCannotBeUsedSayWhy) {
    char name[] = "/tmp/qth-callareas-XXXXXX";
    const std::string folder = mkdtemp(name);
    const std::string fifo = folder + "/fifo.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder + "/huge.dat";
    { std::ofstream(huge) << "K 6 W6 37 -119 6 California\n"; }
    ASSERT_EQ(truncate(huge.c_str(), 64 * 1024 * 1024), 0);  // sparse, no disk used
    const struct {
        std::string path;
        const char* fault;
    } cases[] = {
        // clang-format off
        {folder + "/none.dat", "No such file"},
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder, "not a regular file"},
        {huge, "larger than 256 KiB"},
        // clang-format on
    };
    for (const auto& c : cases) {
        const LoadedCallAreas loaded = LoadCallAreaFile(c.path);
        EXPECT_EQ(loaded.Table, nullptr) << c.path;
        EXPECT_EQ(loaded.Fault.rfind(c.path + ": ", 0), 0u) << loaded.Fault;
        EXPECT_NE(loaded.Fault.find(c.fault), std::string::npos) << loaded.Fault;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
