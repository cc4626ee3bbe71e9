#include "engine/qra.h"

#include <gtest/gtest.h>

#include "tests/tablerows.h"

using namespace qthber;

namespace {

using tablerows::PrintTo;

struct SyntaxCase {
    const char* text;
    bool ok;
};

class IsQraLocatorTable : public testing::TestWithParam<SyntaxCase> {};

TEST_P(IsQraLocatorTable, AcceptsFiveAndSevenCharacterForms) {
    EXPECT_EQ(IsQraLocator(GetParam().text), GetParam().ok);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, IsQraLocatorTable, testing::Values(
    SyntaxCase{"EK57C", true},    SyntaxCase{"ek57c", true},   SyntaxCase{"AA01A", true},
    SyntaxCase{"AA80A", true},    SyntaxCase{"ZZ80J", true},   SyntaxCase{"MN45D/3", true},
    SyntaxCase{"aa01a/1", true},  SyntaxCase{"AA01A/4", true}, SyntaxCase{"AA00A", false},
    SyntaxCase{"AA81A", false},   SyntaxCase{"AA89A", false},  SyntaxCase{"AA90A", false},
    SyntaxCase{"AA01I", false},   SyntaxCase{"AA01K", false},  SyntaxCase{"AA01A/0", false},
    SyntaxCase{"AA01A/5", false}, SyntaxCase{"AA01A-2", false}, SyntaxCase{"AA01A/", false},
    SyntaxCase{"AA01", false},    SyntaxCase{"1A01A", false},  SyntaxCase{"EK57C ", false},
    SyntaxCase{"", false},        SyntaxCase{"A[01A", false},  SyntaxCase{"AA01a/2", true}),
    tablerows::RowName<SyntaxCase>);
// clang-format on

struct CentreCase {
    const char* text;
    double lon, lat;
};

class QraToPositionTable : public testing::TestWithParam<CentreCase> {};

TEST_P(QraToPositionTable, DecodesTheFinalLetterCellCentre) {
    const CentreCase& c = GetParam();
    long double lon = 0, lat = 0;
    QraToPosition(c.text, lon, lat);
    EXPECT_NEAR(static_cast<double>(lon), c.lon, 5e-8);
    EXPECT_NEAR(static_cast<double>(lat), c.lat, 5e-8);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, QraToPositionTable, testing::Values(
    CentreCase{"AA01A", 0.1, 40.9791667},
    CentreCase{"AA10J", 1.9, 40.9375},
    CentreCase{"ZZ80J", 51.9, 65.0625},
    CentreCase{"AA71H", 0.0333333, 40.1041667},
    CentreCase{"AA80D", 1.9666667, 40.0208333},
    CentreCase{"EK57C", 9.3666667, 50.3125},
    CentreCase{"ek57c", 9.3666667, 50.3125},
    CentreCase{"MN45D", 24.9666667, 53.3958333},
    CentreCase{"MN45D/3", -27.0333333, 27.3958333},
    CentreCase{"aa01a/1", -51.9, 40.9791667},
    CentreCase{"AA01A/3", -51.9, 14.9791667},
    CentreCase{"AA01A/4", 0.1, 14.9791667},
    CentreCase{"AA01A/2", 0.1, 40.9791667},
    CentreCase{"AA80A", 1.9, 40.1041667}),
    tablerows::RowName<CentreCase>);
// clang-format on

}  // namespace
