// The spot reader over lines as real nodes send them: DXSpider's columns, AR-Cluster's state,
// the reverse beacon network's skimmers, sh/dx listings, BEL bytes and line ends; and the lines
// of a telnet session that are not spots.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "spots/spotline.h"
#include "tests/tablerows.h"

namespace spots {
namespace {

struct SpotRow {
    const char* name;
    std::string line;
    bool spot;  // the rest only when true
    SpotSource source = SpotSource::Cluster;
    const char* utc = "";
    const char* khz = "";
    const char* dx = "";
    const char* spotter = "";
    const char* where = "";
    const char* comment = "";
    bool cq = false;
};
using tablerows::PrintTo;

constexpr auto kCluster = SpotSource::Cluster;
constexpr auto kSkimmer = SpotSource::Skimmer;

// clang-format off
const SpotRow kLines[] = {
    // DXSpider: frequency ending at column 24, call from 26, time at 70, the spotter's locator.
    {"DxSpider", "DX de DL1ABC:    14025.0  W1AW         CW 599 up 2                    1234Z JO62\a\a\r\n",
     true, kCluster, "1234", "14025.0", "W1AW", "DL1ABC", "JO62", "CW 599 up 2"},
    {"DxSpiderSsidSpotter", "DX de DL1ABC-2:   7012.5  JA1XYZ/P     tnx qso                        0815Z JO43\r\n",
     true, kCluster, "0815", "7012.5", "JA1XYZ/P", "DL1ABC", "JO43", "tnx qso"},
    // A time inside the comment is the comment's.
    {"TimeInComment", "DX de DL1ABC:    14195.0  3Y0J         QSX 14200 1230Z ok             1234Z JO62",
     true, kCluster, "1234", "14195.0", "3Y0J", "DL1ABC", "JO62", "QSX 14200 1230Z ok"},
    // AR-Cluster: the spotter's state after the time; a CQ in a human's comment.
    {"ArClusterState", "DX de K1TTT:     14025.0  vk2abc       CQ CQ                          2301Z MA\n",
     true, kCluster, "2301", "14025.0", "VK2ABC", "K1TTT", "MA", "CQ CQ", true},
    {"ArClusterZone", "DX de W3LPL:     21074.0  9A1A         FT8 -12 dB                     1759Z 5",
     true, kCluster, "1759", "21074.0", "9A1A", "W3LPL", "5", "FT8 -12 dB"},
    {"NothingAfterTime", "DX de W3LPL:     28074.0  EA8/DL1ABC   FT8                            1759Z",
     true, kCluster, "1759", "28074.0", "EA8/DL1ABC", "W3LPL", "", "FT8"},
    // Reverse beacon network: "-#", two decimals, mode, dB, WPM, CQ; and the condensed form.
    {"Skimmer", "DX de KM3T-2-#:  14025.00  EA8/DL1ABC     CW    23 dB  25 WPM  CQ      1234Z",
     true, kSkimmer, "1234", "14025.00", "EA8/DL1ABC", "KM3T", "", "CW 23 dB 25 WPM CQ", true},
    {"SkimmerCondensed", "DX de SKIMMER-#: 7021.10  N4ZKF        CW 23dB Q:9* Z:20              2259Z",
     true, kSkimmer, "2259", "7021.10", "N4ZKF", "SKIMMER", "", "CW 23dB Q:9* Z:20"},
    // A long spotter leaves no blank before the frequency.
    {"SpotterGluedToFrequency", "DX de VE7CC-1-#:14025.0  W1AW         CW 12 dB 20 WPM BEACON         0001Z",
     true, kSkimmer, "0001", "14025.0", "W1AW", "VE7CC", "", "CW 12 dB 20 WPM BEACON"},
    {"BellsInFrontLowerCase", "\a\adx de dl1abc: 10489540.0 f5xyz qo-100 0000z jn18",
     true, kCluster, "0000", "10489540.0", "F5XYZ", "DL1ABC", "JN18", "qo-100"},
    // sh/dx: no "DX de", the date, the spotter in angle brackets; a one-digit day padded.
    {"Listing", "   14025.0  W1AW        28-Dec-2026 1234Z CW 599                      <DL1ABC>\r\n",
     true, kCluster, "1234", "14025.0", "W1AW", "DL1ABC", "", "CW 599"},
    {"ListingPaddedDaySkimmer", "    7012.0  JA1XYZ       1-Dec-2026 0815Z  CQ                       <KM3T-2-#>",
     true, kSkimmer, "0815", "7012.0", "JA1XYZ", "KM3T", "", "CQ", true},
    {"ListingNoComment", "  50313.0  OH8X        28-Dec-2026 2359Z <OH6BG>",
     true, kCluster, "2359", "50313.0", "OH8X", "OH6BG", "", ""},

    // Not spots.
    {"Announcement", "To ALL de DL1ABC: 14025.0 W1AW is loud 1234Z", false},
    {"Talk", "DL1ABC de DL2XYZ: 14025.0 W1AW 1234Z", false},
    {"Wwv", "WWV de W0MU <18>:   SFI=72, A=5, K=1, No Storms -> No Storms", false},
    {"Wcy", "WCY de DK0WCY-1 <09> : K=2 expK=2 A=9 R=25 SFI=76 SA=qui GMF=qui Au=no", false},
    {"Prompt", "DL1ABC de GB7DJK 28-Dec-2026 1234Z dxspider >", false},
    {"Login", "login: ", false},
    {"Empty", "\r\n", false},
    {"NoFrequency", "DX de DL1ABC: hello W1AW                1234Z", false},
    {"FrequencyTooLong", "DX de DL1ABC: 1402500000.0 W1AW 1234Z", false},
    {"GridForCall", "DX de DL1ABC: 14025.0 JO62 1234Z", false},
    {"NoSpotter", "DX de : 14025.0 W1AW 1234Z", false},
    {"SpotterWithBlank", "DX de DL1 ABC: 14025.0 W1AW 1234Z", false},
    {"ListingWithoutSpotter", "14025.0 W1AW 28-Dec-2026 1234Z CW 599", false},
    {"ListingBadTime", "14025.0 W1AW 28-Dec-2026 2460Z CW <DL1ABC>", false},
};
// clang-format on

class SpotLines : public testing::TestWithParam<SpotRow> {};

TEST_P(SpotLines, ReadByFields) {
    const SpotRow& row = GetParam();
    const std::optional<Spot> spot = ParseSpotLine(row.line);
    ASSERT_EQ(spot.has_value(), row.spot);
    if (!spot) return;
    EXPECT_EQ(spot->Source, row.source);
    EXPECT_EQ(spot->Utc, row.utc);
    EXPECT_EQ(spot->KhzText, row.khz);
    EXPECT_DOUBLE_EQ(spot->Khz, std::stod(row.khz));
    EXPECT_EQ(spot->Dx, row.dx);
    EXPECT_EQ(spot->Spotter, row.spotter);
    EXPECT_EQ(spot->SpotterWhere, row.where);
    EXPECT_EQ(spot->Comment, row.comment);
    EXPECT_EQ(spot->Cq, row.cq);
    // The locator after the time is the spotter's: the DX is aimed at by its call.
    EXPECT_EQ(spot->Grid, "");
    EXPECT_EQ(SpotTarget(*spot), row.dx);
}

INSTANTIATE_TEST_SUITE_P(Nodes, SpotLines, testing::ValuesIn(kLines), tablerows::RowName<SpotRow>);

TEST(SpotLine, OverlongLineIsReadOnlyAsFarAsTheBound) {
    const std::string head = "DX de DL1ABC: 14025.0 W1AW ";
    EXPECT_FALSE(ParseSpotLine(head + std::string(kMaxSpotLine, 'x') + " 1234Z")->Utc.size());
    EXPECT_FALSE(ParseSpotLine(std::string(1 << 20, '\a')).has_value());
}

TEST(SpotBand, EdgesOfTheBands) {
    struct Row {
        double khz;
        const char* band;
    };
    for (const Row& r : {Row{1800, "160m"},
                         {13999.9, ""},
                         {14000, "20m"},
                         {14350, "20m"},
                         {50313, "6m"},
                         {10489540, "QO-100"},
                         {0, ""}})
        EXPECT_EQ(BandName(r.khz), r.band) << r.khz;
}

}  // namespace
}  // namespace spots
