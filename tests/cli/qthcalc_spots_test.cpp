// qthcalc --spots: a telnet session's text in, a line per spot out, aimed at the spotted call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/callsign/fixture.h"
#include "tests/cli/qthcalcrun.h"

namespace {

class QthcalcSpots : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/qthcalc-spots-XXXXXX";
        folder_ = mkdtemp(name);
        file_ = folder_ + "/cty.dat";
        std::ofstream(file_) << kFixtureCountryFile;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    QthcalcRun Run(std::vector<std::string> args, const std::string& input = "") const {
        QthcalcSetup setup;
        setup.args = {"--country-file", file_};
        setup.args.insert(setup.args.end(), args.begin(), args.end());
        setup.input = input;
        return RunQthcalc(setup);
    }

    std::string folder_, file_;
};

// What a telnet session with a DXSpider node prints: the prompt, the banner, spots of every form
// among talk, WWV and announcements, CR LF and BEL bytes.
const char kSession[] =
    "login: DL9XYZ\r\n"
    "Hello Hans, this is GB7DJK in London\r\n"
    "DL9XYZ de GB7DJK 28-Dec-2026 1230Z dxspider >\r\n"
    "DX de DL1ABC:    14025.0  W1AW         CW 599 up 2                    1234Z JO62\a\a\r\n"
    "WWV de W0MU <18>:   SFI=72, A=5, K=1, No Storms -> No Storms\r\n"
    "DX de KM3T-2-#:  14025.00  EA8/DL1ABC     CW    23 dB  25 WPM  CQ      1235Z\r\n"
    "To ALL de DL1ABC: VK2ABC is loud on 20m\r\n"
    "   21074.0  vk2abc       28-Dec-2026 1236Z FT8 -12                   <K1TTT>\r\n"
    "DX de DL2ZZZ:    7012.0  Q1ABC        ??                             1237Z\r\n";

TEST_F(QthcalcSpots, ALinePerSpotAimedAtTheSpottedCall) {
    const QthcalcRun r = Run({"--spots", "jo43vx", "--header"}, kSession);
    EXPECT_EQ(r.status, 1);  // Q1ABC has no entity
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    ASSERT_EQ(got.size(), 4u) << r.out;
    EXPECT_EQ(got[0], "utc\tkhz\tdx\tspotter\tentity\tkm\tbearing");
    // The figures are the callsign's as a target of its own: the spotter's JO62 plays no part.
    const char* calls[] = {"W1AW", "EA8/DL1ABC", "VK2ABC"};
    const char* heads[] = {"1234\t14025.0\tW1AW\tDL1ABC\t", "1235\t14025.00\tEA8/DL1ABC\tKM3T\t",
                           "1236\t21074.0\tVK2ABC\tK1TTT\t"};
    for (int i = 0; i < 3; ++i) {
        const QthcalcRun single = Run({"--fields", "entity,km,bearing", "jo43vx", calls[i]});
        EXPECT_EQ(got[i + 1], heads[i] + single.out.substr(0, single.out.size() - 1));
    }
    EXPECT_NE(r.err.find("\"Q1ABC\" is not a position, and the country file"), std::string::npos)
        << r.err;
}

TEST_F(QthcalcSpots, SpotColumnsBesideFigureFieldsAndUsage) {
    const QthcalcRun r = Run({"--spots", "jo43vx", "--fields", "dx,comment,lp_bearing,utc"},
                             "DX de DL1ABC: 14025.0 W1AW   CW   599   1234Z JO62\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const QthcalcRun lp = Run({"--fields", "lp_bearing", "jo43vx", "W1AW"});
    EXPECT_EQ(r.out, "W1AW\tCW 599\t" + lp.out.substr(0, lp.out.size() - 1) + "\t1234\n");
    EXPECT_EQ(Run({"--spots", "xx"}, "").status, 1);
    for (const char* usage :
         {"--spots", "--spots jo43vx jo62qm", "--fields utc jo43vx jo62qm",
          "--spots jo43vx --pairs", "--chart jo43vx --spots", "--pairs --fields home,spotter"})
        EXPECT_EQ(Qthcalc(usage).status, 2) << usage;
}

// A node's comment is network text on its way to a terminal: the C1 controls that the line's
// cleaning lets through (CSI as UTF-8 or raw) are written as \xNN, valid UTF-8 stays.
TEST_F(QthcalcSpots, ACommentCannotDriveTheTerminal) {
    const QthcalcRun r = Run({"--spots", "jo43vx", "--fields", "dx,comment"},
                             "DX de DL1ABC: 14025.0 W1AW CW \xC2\x9B"
                             "2J \x9B"
                             "31m Gr\xC3\xBC\xC3\x9F"
                             "e 1234Z\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "W1AW\tCW \\xC2\\x9B2J \\x9B31m Gr\xC3\xBC\xC3\x9F"
              "e\n");
}

}  // namespace
