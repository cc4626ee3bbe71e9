// qth's own options: what each accepts, and the usage errors that end the program with status 2.
#include "mainwindow/commandline.h"

#include <gtest/gtest.h>

#include "tests/qstringprint.h"
#include "version/version.h"

namespace {

CommandLineResult Parse(std::initializer_list<const char*> words) {
    QStringList arguments{"qth"};
    for (const char* w : words) arguments << w;
    return ParseCommandLine(arguments);
}

TEST(CommandLine, NoOptionsOpensTheWindow) {
    const CommandLineResult r = Parse({});
    EXPECT_FALSE(r.ExitCode);
    EXPECT_FALSE(r.Options.RotatorModel);
    EXPECT_FALSE(r.Options.RotatorDevice);
    EXPECT_FALSE(r.Options.AzimuthalMap);
}

TEST(CommandLine, RotatorForOneRun) {
    const CommandLineResult r = Parse(
        {"--rotator-model", "2", "--rotator-device", "127.0.0.1:4533", "--rotator-speed", "9600"});
    ASSERT_FALSE(r.ExitCode) << r.Text.toStdString();
    EXPECT_EQ(r.Options.RotatorModel, 2);
    EXPECT_EQ(r.Options.RotatorDevice.value_or(""), "127.0.0.1:4533");
    EXPECT_EQ(r.Options.RotatorSpeed, 9600);
}

TEST(CommandLine, BeamMapTakesHomeFileSizeAndGrid) {
    const CommandLineResult r =
        Parse({"--azimuthal-map", "JO43VX", "map.svg", "--size", "2000", "--no-grid"});
    ASSERT_FALSE(r.ExitCode) << r.Text.toStdString();
    EXPECT_TRUE(r.Options.AzimuthalMap);
    EXPECT_EQ(r.Options.AzimuthalHome, "JO43VX");
    EXPECT_EQ(r.Options.AzimuthalFile, "map.svg");
    EXPECT_EQ(r.Options.AzimuthalSize, 2000);
    EXPECT_TRUE(r.Options.NoGrid);
    EXPECT_EQ(Parse({"--azimuthal-map", "JO43VX", "map.png"}).Options.AzimuthalSize, 1000);
}

// --follow-wsjtx takes its port only when a number follows; 0 means the saved one.
TEST(CommandLine, StationListenersForOneRun) {
    struct Case {
        QStringList words;
        std::optional<int> follow;
        bool server;
    };
    for (const Case& c : std::vector<Case>{
             {{}, std::nullopt, false},
             {{"--follow-wsjtx"}, 0, false},
             {{"--follow-wsjtx", "2238"}, 2238, false},
             {{"--follow-wsjtx=2240", "--rotor-server"}, 2240, true},
             {{"--follow-wsjtx", "--rotor-server"}, 0, true},
             {{"--rotor-server", "--follow-wsjtx", "--rotator-model", "2"}, 0, true},
         }) {
        const CommandLineResult r = ParseCommandLine(QStringList{"qth"} + c.words);
        ASSERT_FALSE(r.ExitCode) << r.Text.toStdString();
        EXPECT_EQ(r.Options.FollowWsjtx, c.follow);
        EXPECT_EQ(r.Options.RotorServer, c.server);
    }
    EXPECT_EQ(Parse({"--follow-wsjtx", "--rotator-model", "2"}).Options.RotatorModel, 2);
}

// An IPv6 node keeps its colons: the port is after the last one.
TEST(CommandLine, ClusterForOneRun) {
    const CommandLine o = Parse({"--cluster", "::1:7300", "--cluster-call", "dl9xyz"}).Options;
    EXPECT_EQ(o.ClusterHost, "::1");
    EXPECT_EQ(o.ClusterPort, 7300);
    EXPECT_EQ(o.ClusterCall, "DL9XYZ");
    EXPECT_FALSE(Parse({}).Options.ClusterHost);
}

TEST(CommandLine, TimeOfTheGreylineIsUtc) {
    EXPECT_FALSE(Parse({}).Options.GreylineTime);
    // date -u -d 2026-12-21T12:00Z +%s
    EXPECT_EQ(Parse({"--azimuthal-map", "JO43VX", "m.png", "--time", "2026-12-21T12:00Z"})
                  .Options.GreylineTime,
              1797854400);
    EXPECT_EQ(Parse({"--time=2026-12-21T12:00:30Z"}).Options.GreylineTime, 1797854430);
}

TEST(CommandLine, HelpAndVersionEndAtOnceOnStandardOutput) {
    const CommandLineResult help = Parse({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    for (const char* option :
         {"--rotator-model", "--rotator-device", "--rotator-speed", "--rotator-offset",
          "--azimuthal-map", "--size", "--no-grid", "--follow-wsjtx", "--rotor-server",
          "--rotctld-server", "--cluster", "--cluster-call", "--time"})
        EXPECT_TRUE(help.Text.contains(option)) << option;
    const CommandLineResult version = Parse({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Text, "qth " QTH_VERSION "\n");
}

struct UsageErrorCase {
    std::vector<const char*> words;
    const char* says;
};

class CommandLineUsageError : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(CommandLineUsageError, EndsWithStatusTwoAndSaysWhy) {
    QStringList arguments{"qth"};
    for (const char* w : GetParam().words) arguments << w;
    const CommandLineResult r = ParseCommandLine(arguments);
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_TRUE(r.Text.contains(GetParam().says)) << r.Text.toStdString();
    EXPECT_FALSE(r.Text.contains(QChar(0x1B))) << "control bytes reach the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsageError,
    testing::Values(
        UsageErrorCase{{"--bogus"}, "bogus"},
        UsageErrorCase{{"--rotator-model", "x"}, "--rotator-model"},
        UsageErrorCase{{"--rotator-model", "-1"}, "--rotator-model"},
        UsageErrorCase{{"--rotator-device", ""}, "--rotator-device"},
        UsageErrorCase{{"--rotator-speed", "0"}, "--rotator-speed"},
        UsageErrorCase{{"--azimuthal-map", "JO43VX"}, "one file"},
        UsageErrorCase{{"--azimuthal-map", "JO43VX", "a.png", "b.png"}, "one file"},
        UsageErrorCase{{"--azimuthal-map", "JO43VX", "a.png", "--size", "0"}, "--size"},
        UsageErrorCase{{"--size", "100"}, "--azimuthal-map"},
        UsageErrorCase{{"--time", "2026-12-21T12:00"}, "--time takes a UTC time"},
        UsageErrorCase{{"--time", "2026-12-21 12:00Z"}, "--time takes a UTC time"},
        UsageErrorCase{{"--time", "2026-02-30T12:00Z"}, "--time takes a UTC time"},
        UsageErrorCase{{"stray.png"}, "stray.png"},
        UsageErrorCase{{"--follow-wsjtx", "0"}, "--follow-wsjtx"},
        UsageErrorCase{{"--follow-wsjtx", "65536"}, "--follow-wsjtx"},
        UsageErrorCase{{"--follow-wsjtx=x"}, "--follow-wsjtx"},
        UsageErrorCase{{"--rotor-server=1"}, "rotor-server"},
        UsageErrorCase{{"--cluster", "dxc.example.org"}, "--cluster takes HOST:PORT"},
        UsageErrorCase{{"--cluster", ":7300"}, "--cluster takes HOST:PORT"},
        UsageErrorCase{{"--cluster", "node:0"}, "--cluster takes HOST:PORT"},
        UsageErrorCase{{"--cluster-call", "DL9XYZ"}, "goes with --cluster"},
        UsageErrorCase{{"--cluster", "node:7300", "--cluster-call", " "}, "--cluster-call takes"},
        // Arguments in the message show their control bytes escaped.
        UsageErrorCase{{"stray\x1b]0;x\a.png"}, "stray\\x1B]0;x\\x07.png"},
        UsageErrorCase{{"--azimuthal-map", "JO43VX", "a.png", "--size", "1\x1b[2J"}, "1\\x1B[2J"},
        UsageErrorCase{{"--bogus\x1b[2J"}, "bogus\\x1B[2J"}));

TEST(CommandLine, OnlyDisplaylessWorkSkipsTheDisplay) {
    const char* window[] = {"qth", "--rotator-model", "1"};
    const char* map[] = {"qth", "--azimuthal-map", "JO43VX", "m.png"};
    const char* help[] = {"qth", "--help"};
    EXPECT_FALSE(WantsNoDisplay(3, window));
    EXPECT_TRUE(WantsNoDisplay(4, map));
    EXPECT_TRUE(WantsNoDisplay(2, help));
}

}  // namespace
