// qthcalc's moon fields, --time, and the EME window, against PyEphem's figures
// (tests/sky/pyephem_reference.py computes them the same way).
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/qthcalcrun.h"

namespace {

std::vector<double> Numbers(const std::string& line) {
    std::vector<double> values;
    std::istringstream in(line);
    for (double v = 0; in >> v;) values.push_back(v);
    return values;
}

// "HH:MM-HH:MM,..." as minutes.
std::vector<double> Edges(const std::string& text) {
    std::vector<double> minutes;
    for (std::size_t at = 0; at + 5 <= text.size(); at += 6) {
        minutes.push_back(std::stoi(text.substr(at, 2)) * 60 + std::stoi(text.substr(at + 3, 2)));
    }
    return minutes;
}

}  // namespace

TEST(QthcalcMoon, PositionAtHomeAndTargetAtTheGivenInstant) {
    // Munich and Boston at 03:30:00 UTC: PyEphem has 172.0824 / 43.9818 and 88.9691 / 2.4132.
    const QthcalcRun r = Qthcalc(
        "--fields moon_az,moon_el,target_moon_az,target_moon_el --date 2026-12-29 --time 03:30 "
        "+11.5/+48.1 -71.06/+42.36");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<double> v = Numbers(r.out);
    ASSERT_EQ(v.size(), 4u) << r.out;
    const double expected[] = {172.0824, 43.9818, 88.9691, 2.4132};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(v[i], expected[i], 0.05) << i;
    // Four decimals, tab-separated.
    EXPECT_EQ(r.out.size(), std::string("172.0877\t43.9823\t88.9715\t2.4161\n").size()) << r.out;
    // Seconds count: the moon moves about a quarter of a degree of azimuth a minute here.
    const QthcalcRun later =
        Qthcalc("--fields moon_az --date 2026-12-29 --time 03:31:00 +11.5/+48.1 +11.5/+48.1");
    EXPECT_GT(Numbers(later.out).at(0), v[0] + 0.1);
}

TEST(QthcalcMoon, WindowOfTwoStationsWithinTwoMinutesOfPyEphem) {
    const struct {
        const char* args;
        std::vector<double> expected;  // PyEphem's edges in minutes, or none
    } cases[] = {
        {"--date 2026-12-28 +11.5/+48.1 -71.06/+42.36", {123.01, 587.44}},
        {"--date 2026-12-28 +11.5/+48.1 +151.2/-33.9", {1286.19, 1440}},
        // Tromso while the moon stays south of its horizon, and while it stays above it.
        {"--date 2026-01-13 +18.95/+69.65 +11.5/+48.1", {}},
        {"--date 2026-01-01 +18.95/+69.65 +11.5/+48.1", {0, 310.29, 786.94, 1440}},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Qthcalc(std::string("--fields moon_window ") + c.args);
        ASSERT_EQ(r.status, 0) << c.args << "\n" << r.err;
        if (c.expected.empty()) {
            EXPECT_EQ(r.out, "none\n");
            continue;
        }
        const std::vector<double> edges = Edges(r.out);
        ASSERT_EQ(edges.size(), c.expected.size()) << r.out;
        for (std::size_t i = 0; i < edges.size(); ++i)
            EXPECT_NEAR(edges[i], c.expected[i], 2.0) << c.args << ": " << r.out;
    }
}

TEST(QthcalcMoon, TimeDefaultsToNowAndMustBeAUtcClockTimeForPaths) {
    // Without --date, --time is on today's UTC date.
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y-%m-%d", std::gmtime(&now));
    EXPECT_EQ(Qthcalc("--time 12:00 --fields moon_az,moon_el jo43vx jo62qm").out,
              Qthcalc(std::string("--date ") + today +
                      " --time 12:00:00 --fields moon_az,moon_el "
                      "jo43vx jo62qm")
                  .out);
    for (const char* args :
         {"--time 24:00 jo43vx jo62qm", "--time 12:60 jo43vx jo62qm", "--time 1:30 jo43vx jo62qm",
          "--time 12:30:60 jo43vx jo62qm", "--time 12:30Z jo43vx jo62qm", "jo43vx jo62qm --time",
          "--time 12:00 --resolve jo43vx"}) {
        const QthcalcRun r = Qthcalc(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("--time"), std::string::npos) << r.err;
    }
}
