// Callsigns as targets and the beam-heading chart, against a small country file written here and
// the installed one where the machine has it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/callsign/fixture.h"
#include "tests/cli/qthcalcrun.h"

namespace {

class QthcalcCallsign : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/qthcalc-cty-XXXXXX";
        folder_ = mkdtemp(name);
        file_ = folder_ + "/cty.dat";
        std::ofstream(file_) << kFixtureCountryFile;
        std::ofstream(folder_ + "/cty.csv") << kFixtureCsv;
        std::ofstream(noAreas_ = folder_ + "/callareas.dat");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    QthcalcRun Run(std::vector<std::string> args, const std::string& input = "") const {
        QthcalcSetup setup;
        // Entities at their centres: the call areas have tests of their own below.
        setup.args = {"--country-file", file_, "--call-areas", noAreas_};
        setup.args.insert(setup.args.end(), args.begin(), args.end());
        setup.input = input;
        return RunQthcalc(setup);
    }

    std::string folder_, file_, noAreas_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(QthcalcCallsign, CallsignFieldsAndTheEntitysPosition) {
    const QthcalcRun r =
        Run({"--header", "--fields", "target,entity,prefix,cq,itu,continent,dxcc,lon,lat", "jo43vx",
             "vk2abc", "IT9ABC", "DL0XX/LH", "jo62qm"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "target\tentity\tprefix\tcq\titu\tcontinent\tdxcc\tlon\tlat\n"
              "vk2abc\tAustralia\tVK\t30\t59\tOC\t150\t132.3300\t-23.7000\n"
              "IT9ABC\tSicily\t*IT9\t15\t28\tEU\t248\t14.0000\t37.5000\n"
              // An exact call's own zones, continent and position; no number in the csv.
              "DL0XX/LH\tFed. Rep. of Germany\tDL\t15\t29\tAF\t\t8.0000\t53.0000\n"
              // A position has no entity: empty columns.
              "jo62qm\t\t\t\t\t\t\t13.3750\t52.5208\n");
}

TEST_F(QthcalcCallsign, PositionsComeFirstAndBadCallsignsSayWhy) {
    const QthcalcRun r = Run({"--fields", "target,entity", "jo43vx", "EK57C", "DL1ABC/MM",
                              "K1ABC/AM", "Q1ABC", "DLABC", "W1AW/KH6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "EK57C\t\nW1AW/KH6\tHawaii\n");  // EK57C is a QRA locator, not a call
    const std::vector<std::string> err = Lines(r.err);
    ASSERT_EQ(err.size(), 4u) << r.err;
    EXPECT_EQ(err[0], "qthcalc: \"DL1ABC/MM\" is maritime mobile: a callsign without an entity");
    EXPECT_EQ(err[1], "qthcalc: \"K1ABC/AM\" is aeronautical mobile: a callsign without an entity");
    EXPECT_EQ(err[2], "qthcalc: \"Q1ABC\" is not a position, and the country file " + file_ +
                          " has no entity for it as a callsign");
    EXPECT_NE(err[3].find("\"DLABC\" is not a position; use a locator"), std::string::npos);
}

// A home (and --resolve's text) is a position, never a callsign: its report offers none.
TEST_F(QthcalcCallsign, AHomeThatIsACallsignIsReportedWithoutOfferingCallsigns) {
    const struct {
        std::vector<std::string> args;
        const char* input;
    } cases[] = {
        {{"VK2ABC", "jo62qm"}, ""},  {{"--resolve", "VK2ABC"}, ""},    {{"--chart", "VK2ABC"}, ""},
        {{"--spots", "VK2ABC"}, ""}, {{"--pairs"}, "VK2ABC jo62qm\n"},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Run(c.args, c.input);
        EXPECT_EQ(r.status, 1) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_NE(r.err.find("\"VK2ABC\" is not a position; use a locator"), std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("callsign"), std::string::npos) << r.err;
    }
}

// A text of a locator's shape that no locator form reads is a mistyped locator, not a call; a
// call without a digit is one where the file lists it exactly.
TEST_F(QthcalcCallsign, MistypedLocatorsAreInvalidAndExactCallsNeedNoDigit) {
    std::ofstream(file_, std::ios::app)
        << "European Russia:          16:  29:  EU:   53.65:   -41.37:    -4.0:  UA:\n"
           "    UA,=RAEM;\n";
    const char* const mistyped[] = {"JO43V", "JS43VX", "jo43vy", "AA00A", "AA81A", "AA01A/5"};
    for (const char* text : mistyped) {
        const QthcalcRun r = Run({"--fields", "target,entity", "jo43vx", text});
        EXPECT_EQ(r.status, 1) << text;
        EXPECT_EQ(r.out, "") << text;
        EXPECT_NE(r.err.find("\"" + std::string(text) + "\" is not a position; use a locator"),
                  std::string::npos)
            << r.err;
    }
    const QthcalcRun r = Run({"--fields", "target,entity,prefix", "jo43vx", "raem", "RAEMX"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "raem\tEuropean Russia\tUA\n");
    EXPECT_NE(r.err.find("\"RAEMX\" is not a position; use a locator"), std::string::npos) << r.err;
}

TEST_F(QthcalcCallsign, WithoutAUsableFileCallsignsAreRefusedAndPositionsStillComputed) {
    std::ofstream(file_) << "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n EA,EB\n";  // no ";"
    const QthcalcRun r = Run({"--fields", "target,km", "jo43vx", "EA1ABC", "jo62qm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "jo62qm\t288.1171\n");
    EXPECT_EQ(r.err, "qthcalc: \"EA1ABC\" is not a position, and callsigns are not accepted: " +
                         file_ + ": line 1: prefix list of \"Spain\" without \";\"\n");
    EXPECT_EQ(Run({"--chart", "jo43vx"}).status, 1);
}

TEST_F(QthcalcCallsign, PairsTakeACallsignAsTarget) {
    const QthcalcRun r = Run({"--pairs", "--fields", "home,target,prefix"},
                             "jo43vx\tEA8/DL1ABC\nio91vl dl1abc/ea8\nVK2ABC jo43vx\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "jo43vx\tEA8/DL1ABC\tEA8\nio91vl\tdl1abc/ea8\tEA8\n");
    EXPECT_NE(r.err.find("\"VK2ABC\" is not a position"),
              std::string::npos);  // homes are positions

    // A bad home is reported; its target only where that is wrong too.
    const QthcalcRun badHome =
        Run({"--pairs"}, "xx EA8/DL1ABC\nyy DL1ABC/MM\nzz jo62qm\nVK2ABC W1AW\n");
    EXPECT_EQ(badHome.status, 1);
    EXPECT_EQ(badHome.out, "");
    for (const char* bad : {"\"xx\" is not", "\"yy\" is not", "\"zz\" is not", "\"VK2ABC\" is not",
                            "\"DL1ABC/MM\" is maritime mobile"})
        EXPECT_NE(badHome.err.find(bad), std::string::npos) << bad << "\n" << badHome.err;
    for (const char* good : {"\"EA8/DL1ABC\"", "\"jo62qm\"", "\"W1AW\""})
        EXPECT_EQ(badHome.err.find(good), std::string::npos) << good << "\n" << badHome.err;
}

// Every chart row is what a single call of that entity gives, column for column.
TEST_F(QthcalcCallsign, ChartRowsMatchSingleCalls) {
    const std::vector<std::string> calls = {"VK2ABC", "VK9XA", "EA1ABC", "EA8AA", "DL1ABC", "KH6AA",
                                            "W1AW",   "I1ABC", "IT9ABC", "3D2AB", "3D2CR"};
    std::vector<std::string> args = {
        "--fields", "prefix,entity,continent,bearing,km,lp_bearing,lp_km", "JO43VX"};
    args.insert(args.end(), calls.begin(), calls.end());
    std::vector<std::string> single = Lines(Run(args).out);
    const QthcalcRun chart = Run({"--chart", "JO43VX"});
    EXPECT_EQ(chart.status, 0);
    std::vector<std::string> rows = Lines(chart.out);
    ASSERT_EQ(rows.size(), calls.size());
    // By prefix, the "*" not counting: 3D2, 3D2/c, DL, EA, EA8, I, IT9, K, KH6, VK, VK9X.
    EXPECT_EQ(rows[0].substr(0, 4), "3D2\t");
    EXPECT_EQ(rows[6].substr(0, 5), "*IT9\t");
    std::sort(single.begin(), single.end());
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, single);
}

TEST_F(QthcalcCallsign, ChartSortsAndTakesHeaderAndFields) {
    const QthcalcRun r =
        Run({"--chart", "jo43vx", "--sort", "km", "--header", "--fields", "prefix,km"});
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "prefix\tkm");
    EXPECT_EQ(lines[1], "DL\t331.3924");
    double previous = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const double km = std::stod(lines[i].substr(lines[i].find('\t') + 1));
        EXPECT_GE(km, previous) << lines[i];
        previous = km;
    }
    const QthcalcRun bearing = Run({"--chart", "jo43vx", "--sort=bearing", "--fields", "bearing"});
    std::vector<std::string> sorted = Lines(bearing.out);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::stod(a) < std::stod(b);
    }));
    for (const char* usage : {"--chart", "--chart jo43vx jo62qm", "--sort km jo43vx jo62qm",
                              "--chart jo43vx --sort north", "--chart jo43vx --pairs"}) {
        EXPECT_EQ(Qthcalc(usage).status, 2) << usage;
    }
    EXPECT_EQ(Run({"--chart", "xx"}).status, 1);
}

// A qthcalc copied without its modules: the chart's fields that need one fail as a target's do,
// instead of rows of NAN or a polar night.
TEST_F(QthcalcCallsign, ChartWithoutAFieldsModuleSaysSoAndPrintsNothing) {
    const std::string alone = folder_ + "/qthcalc";
    std::filesystem::copy_file(QthcalcPath(), alone);
    struct Case {
        const char *fields, *module;
    };
    for (const Case& c :
         {Case{"prefix,wgs84_km", "qth-wgs84.so"}, Case{"prefix,sunrise", "qth-sun.so"},
          Case{"prefix,moon_el", "qth-moon.so"}}) {
        QthcalcSetup setup{alone,
                           {"--country-file", file_, "--call-areas", noAreas_, "--chart", "jo43vx",
                            "--fields", c.fields}};
        const QthcalcRun r = RunQthcalc(setup);
        EXPECT_EQ(r.status, 3) << c.fields << "\n" << r.out;
        EXPECT_EQ(r.out, "") << c.fields;
        EXPECT_NE(r.err.find(c.module), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

// The real file: for each entity, a call made of its main prefix; where the lookup lands on that
// entity, the single call's line is the chart's row.
TEST(QthcalcCallsignInstalled, ChartForJO43VXMatchesSingleCalls) {
    if (access(kInstalledCountryFile, R_OK) != 0) GTEST_SKIP() << "hamradio-files not installed";
    const std::string fields = "prefix,entity,continent,bearing,km,lp_bearing,lp_km";
    QthcalcSetup chart;
    // The entities' own rows: without call areas (an empty table).
    char name[] = "/tmp/qthcalc-areas-XXXXXX";
    const std::string folder = mkdtemp(name);
    const std::string noAreas = folder + "/callareas.dat";
    std::ofstream{noAreas};
    chart.args = {"--country-file", kInstalledCountryFile,
                  "--call-areas",   noAreas,
                  "--chart",        "JO43VX",
                  "--fields",       fields};
    const std::vector<std::string> rows = Lines(RunQthcalc(chart).out);
    ASSERT_GT(rows.size(), 340u);
    std::string input;
    for (const std::string& row : rows) {
        std::string prefix = row.substr(0, row.find('\t'));
        if (prefix[0] == '*') prefix.erase(0, 1);
        if (prefix.find('/') != std::string::npos) prefix.erase(prefix.find('/'));
        const bool digit = prefix.find_first_of("0123456789") != std::string::npos;
        input += prefix + (digit ? "XYZ" : "1XYZ") + "\n";
    }
    QthcalcSetup single;
    single.args = {"--country-file", kInstalledCountryFile,
                   "--call-areas",   noAreas,
                   "--fields",       fields,
                   "JO43VX",         "-"};
    single.input = input;
    const std::vector<std::string> lines = Lines(RunQthcalc(single).out);
    std::size_t compared = 0;
    for (const std::string& line : lines) {
        const std::string prefix = line.substr(0, line.find('\t'));
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::string& r) {
            return r.substr(0, r.find('\t')) == prefix;
        });
        ASSERT_NE(row, rows.end()) << line;
        EXPECT_EQ(*row, line);
        ++compared;
    }
    EXPECT_GT(compared, 250u);
    std::filesystem::remove_all(folder);
}

// The shipped table of call areas, found beside qthcalc as the installed one is found beside
// the installed program: the figures follow the area, the area field names it, and the chart
// gains a row per area right after its entity's.
TEST_F(QthcalcCallsign, CallAreasFromTheShippedTable) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/nonexistent", 1);  // no copy of the user's in the way
    const auto run = [&](std::vector<std::string> args) {
        QthcalcSetup setup;
        setup.args = {"--country-file", file_};
        setup.args.insert(setup.args.end(), args.begin(), args.end());
        return RunQthcalc(setup);
    };
    const QthcalcRun calls = run({"--fields", "target,entity,area,bearing", "jo43vx", "W6ABC",
                                  "vk2abc/7", "DL1ABC", "K/DL1ABC"});
    EXPECT_EQ(calls.status, 0) << calls.err;
    const std::vector<std::string> lines = Lines(calls.out);
    ASSERT_EQ(lines.size(), 4u) << calls.out;
    EXPECT_EQ(lines[0].substr(0, lines[0].rfind('\t')), "W6ABC\tUnited States\tCalifornia");
    EXPECT_EQ(lines[1].substr(0, lines[1].rfind('\t')), "vk2abc/7\tAustralia\tTasmania");
    EXPECT_EQ(lines[2], "DL1ABC\tFed. Rep. of Germany\t\t" +
                            Lines(Run({"--fields", "bearing", "jo43vx", "DL1ABC"}).out)[0]);
    // No digit to go by: the country's centre, as without areas.
    EXPECT_EQ(lines[3], "K/DL1ABC\tUnited States\t\t" +
                            Lines(Run({"--fields", "bearing", "jo43vx", "K/DL1ABC"}).out)[0]);

    const QthcalcRun chart = run({"--chart", "jo43vx", "--fields", "prefix,entity,area,bearing"});
    EXPECT_EQ(chart.status, 0) << chart.err;
    const std::vector<std::string> rows = Lines(chart.out);
    ASSERT_EQ(rows.size(), 11u + 10u + 8u);  // the entities, the areas of K and of VK
    const auto at = [&](const std::string& prefix) {
        return std::find_if(rows.begin(), rows.end(),
                            [&](const std::string& r) { return r.rfind(prefix + "\t", 0) == 0; });
    };
    ASSERT_NE(at("K"), rows.end());
    EXPECT_EQ(*(at("K") + 1),
              "W1\tUnited States\tMaine, New Hampshire, Vermont, Massachusetts, "
              "Rhode Island, Connecticut\t" +
                  Lines(run({"--fields", "bearing", "jo43vx", "W1AW"}).out)[0]);
    EXPECT_EQ(*at("W6"),
              "W6\tUnited States\tCalifornia\t" + lines[0].substr(lines[0].rfind('\t') + 1));
    EXPECT_EQ(at("VK8") - at("VK"), 8);
    if (saved.empty()) {
        unsetenv("XDG_CONFIG_HOME");
    } else {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    }
}

}  // namespace
