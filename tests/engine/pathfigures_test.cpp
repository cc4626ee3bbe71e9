#include "engine/pathfigures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/extendedlocator.h"
#include "engine/formatfixed.h"
#include "engine/resolve.h"
#include "tests/tablerows.h"

namespace {

using tablerows::PrintTo;

using qthber::AcceptedForms;

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

struct PairCase {
    const char* name;
    const char* home;
    const char* target;
};

class CalculatePathFiguresTable : public testing::TestWithParam<PairCase> {};

// The window has always called CalculatePath both ways and ResolvePosition for each field; one
// call must give the very same bits (and the same verdicts) in both accepted-form modes.
TEST_P(CalculatePathFiguresTable, EqualsTheWindowsCallsBitForBit) {
    const PairCase& c = GetParam();
    qthber::PathResult path, reverse;
    bool pathOk = false, reverseOk = false;
    qthber::CalculatePath(c.home, c.target, path.DistanceKm, path.BearingDeg, pathOk);
    qthber::CalculatePath(c.target, c.home, reverse.DistanceKm, reverse.BearingDeg, reverseOk);
    qthber::GeoPosition home, target;
    bool homeOk = false, targetOk = false;
    qthber::ResolvePosition(c.home, home.Lon, home.Lat, homeOk);
    qthber::ResolvePosition(c.target, target.Lon, target.Lat, targetOk);
    ASSERT_EQ(pathOk, reverseOk);

    for (AcceptedForms forms : {AcceptedForms::Window, AcceptedForms::AnyLocatorLength}) {
        const qthber::PathFigures f = qthber::CalculatePathFigures(c.home, c.target, forms);
        EXPECT_EQ(f.HomeOk, homeOk);
        EXPECT_EQ(f.TargetOk, targetOk);
        EXPECT_EQ(f.Ok(), pathOk);
        // Out-of-range coordinates are written even though they fail.
        EXPECT_TRUE(SameBits(f.Home.Lon, home.Lon) && SameBits(f.Home.Lat, home.Lat));
        EXPECT_TRUE(SameBits(f.Target.Lon, target.Lon) && SameBits(f.Target.Lat, target.Lat));
        if (pathOk) {
            EXPECT_TRUE(SameBits(f.Path.DistanceKm, path.DistanceKm));
            EXPECT_TRUE(SameBits(f.Path.BearingDeg, path.BearingDeg));
            EXPECT_TRUE(SameBits(f.Reverse.DistanceKm, reverse.DistanceKm));
            EXPECT_TRUE(SameBits(f.Reverse.BearingDeg, reverse.BearingDeg));
        } else {
            EXPECT_EQ(f.Path.DistanceKm, 0);
            EXPECT_EQ(f.Reverse.BearingDeg, 0);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pairs, CalculatePathFiguresTable, testing::Values(
    PairCase{"Locators", "jo43vx", "jo62qm"},
    PairCase{"Qra", "jo43vx", "EK57C"},
    PairCase{"QraRegion", "EK57C/3", "MN45D/1"},
    PairCase{"Sexagesimal", "jo43vx", "-0:15:0/+51:30:0"},
    PairCase{"Decimal", "jo43vx", "+151.2/-33.9"},
    PairCase{"UnsignedDigits", "10/50", "20/50"},
    PairCase{"ZeroArcOnEquator", "+10/+0", "+10/+0"},
    PairCase{"ZeroArcSameLocator", "jo43vx", "JO43VX"},
    PairCase{"AntipodesOnEquator", "-90/+0", "+90/+0"},
    PairCase{"PoleToPole", "+0/+90", "+180/-90"},
    PairCase{"DateLine", "-170/+0", "+170/+0"},
    PairCase{"MeridianNorth", "+10/+0", "+10/+60"},
    PairCase{"HomeOutOfRange", "+200/+10", "jo43vx"},
    PairCase{"TargetOutOfRange", "jo43vx", "+10.0/-90.5"},
    PairCase{"HomeInvalid", "xx99xx", "jo43vx"},
    PairCase{"TargetEmpty", "jo43vx", ""},
    PairCase{"BothInvalid", "", "abc"},
    PairCase{"TrailingBlank", "jo43vx", "jo43vx "}),
    tablerows::RowName<PairCase>);
// clang-format on

struct FormsCase {
    const char* name;
    const char* text;
    bool window;  // accepted as the window accepts texts
    bool any;     // accepted with every locator length
};

class ResolveAnyFormTable : public testing::TestWithParam<FormsCase> {};

TEST_P(ResolveAnyFormTable, AddsOnlyTheOtherLocatorLengths) {
    const FormsCase& c = GetParam();
    EXPECT_EQ(qthber::ResolveAnyForm(c.text, AcceptedForms::Window).has_value(), c.window);
    const std::optional<qthber::GeoPosition> p =
        qthber::ResolveAnyForm(c.text, AcceptedForms::AnyLocatorLength);
    EXPECT_EQ(p.has_value(), c.any);
    if (p && qthber::IsMaidenheadAnyLength(c.text)) {
        const qthber::GeoPosition centre = qthber::MaidenheadAnyLengthToPosition(c.text);
        EXPECT_TRUE(SameBits(p->Lon, centre.Lon) && SameBits(p->Lat, centre.Lat));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ResolveAnyFormTable, testing::Values(
    FormsCase{"Field", "JO", false, true},
    FormsCase{"Square", "jo43", false, true},
    FormsCase{"SubSquare", "jo43vx", true, true},
    FormsCase{"ExtendedSquare", "JO43VX55", false, true},
    FormsCase{"ExtendedSubSquare", "jo43vx55mm", false, true},
    FormsCase{"Qra", "EK57C", true, true},
    FormsCase{"QraRegion", "EK57C/3", true, true},
    FormsCase{"Coordinates", "+10:30/+50", true, true},
    FormsCase{"FourDigitsAreCoordinatesNotALocator", "1234", false, false},
    FormsCase{"SevenCharacters", "JO43VX5", false, false},
    FormsCase{"NineCharacters", "JO43VX55M", false, false},
    FormsCase{"FieldBeyondR", "JS", false, false},
    FormsCase{"OutOfRange", "+200/+10", false, false},
    FormsCase{"Empty", "", false, false}),
    tablerows::RowName<FormsCase>);
// clang-format on

TEST(CalculatePathFigures, ShorterLocatorsMeasureFromTheirCellCentres) {
    const qthber::PathFigures f =
        qthber::CalculatePathFigures("JO43", "jo62qm", AcceptedForms::AnyLocatorLength);
    ASSERT_TRUE(f.Ok());
    EXPECT_EQ(f.Home.Lon, 9);
    EXPECT_EQ(f.Home.Lat, 53.5L);
    bool ok = false;
    qthber::PathResult viaText;
    qthber::CalculatePath("+9/+53:30", "jo62qm", viaText.DistanceKm, viaText.BearingDeg, ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(SameBits(f.Path.DistanceKm, viaText.DistanceKm));
    EXPECT_TRUE(SameBits(f.Path.BearingDeg, viaText.BearingDeg));
    EXPECT_FALSE(qthber::CalculatePathFigures("JO43", "jo62qm").Ok());
}

}  // namespace
