/*
 * Runs the qthcalc binary through Qthcalc, which lets /bin/sh split an argument string, and
 * compares exit status, standard output and standard error with fixed text. The statuses tested
 * are 0 for success, 1 when a position or callsign text cannot be used, and 2 for a wrong command
 * line. Results are expected on standard output and complaints on standard error, so a failing
 * target does not disturb the lines of the others. Tests with many command lines walk a table and
 * print the arguments of the row that failed; ExpectRuns is the shared walk for rows that need no
 * look at standard error.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/cli/qthcalcrun.h"
#include "version/version.h"

TEST(Qthcalc, OneTabSeparatedLinePerTarget) {
    const QthcalcRun r = Qthcalc("jo43vx jo62qm EK57C");
    EXPECT_EQ(r.status, 0);
    // The target is echoed as typed, and the position closes the line twice, longitude first:
    // 13.3750 is 13:22:30, because 0.375 * 60 = 22.5 minutes.
    EXPECT_EQ(r.out,
              "jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n"
              "EK57C\t408.5263\t184.2367\t3.9010\t9.3667\t50.3125\t9:22:0/50:18:45\n");
    EXPECT_EQ(r.err, "");
}

TEST(Qthcalc, InvalidTargetsAreReportedAndTheOthersStillComputed) {
    // The good target stands between two bad ones, so stopping at the first failure would lose its
    // line. The quoted pair has a longitude of 200, beyond 180.
    const QthcalcRun r = Qthcalc("jo43vx xx99.xx jo62qm '+200/+10'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n");
    EXPECT_NE(r.err.find("\"xx99.xx\""), std::string::npos);
    EXPECT_NE(r.err.find("\"+200/+10\""), std::string::npos);
    // The search is case-sensitive: the lower-case home on the command line cannot satisfy it,
    // only the list of accepted forms can.
    EXPECT_NE(r.err.find("JO43VX"), std::string::npos);
    EXPECT_NE(r.err.find("+GG.GGG/+GG.GGG"), std::string::npos);
}

TEST(Qthcalc, InvalidHomeComputesNothing) {
    // The shell passes '' on as an empty argument, so it still counts as the home and jo62qm does
    // not move up into its place.
    const QthcalcRun r = Qthcalc("'' jo62qm");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("\"\""), std::string::npos);
}

TEST(Qthcalc, StandardInputLinesEndInLfOrCrLf) {
    // The dash is replaced by the lines of standard input at its own place in the list, so their
    // results come before the last argument's. The final input line has no line end and still
    // counts.
    const QthcalcRun r = Qthcalc("jo43vx - jo62qm", "jo62qm\r\nbad\n+10/+50\njo43vx");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n"
              "+10/+50\t442.4582\t178.0716\t358.2358\t10.0000\t50.0000\t10:0:0/50:0:0\n"
              "jo43vx\t0.0000\t0.0000\t0.0000\t9.7917\t53.9792\t9:47:30/53:58:45\n"
              "jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n");
    EXPECT_NE(r.err.find("\"bad\""), std::string::npos);
}

TEST(Qthcalc, ControlBytesInReportsAreEscaped) {
    // The doubled backslash leaves the escape to the shell's printf, which produces the real
    // control byte inside the argument.
    const struct {
        const char* args;
        int status;
        const char* shown;
    } cases[] = {
        {"jo43vx \"$(printf 'a\\033[2Jb')\"", 1, "\"a\\x1B[2Jb\""},
        {"--fields \"km,$(printf 'a\\033[2Jb')\" jo43vx jo62qm", 2, "not \"a\\x1B[2Jb\""},
        {"--fields=\"$(printf 'k\\rm')\" jo43vx jo62qm", 2, "not \"k\\x0Dm\""},
        {"\"$(printf -- '--a\\033]0;b\\a')\" jo43vx jo62qm", 2, "unknown option --a\\x1B]0;b\\x07"},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Qthcalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << c.args << "\n" << r.err;
        // Finding the escaped form does not rule out that the raw byte was written as well, so its
        // absence is tested separately.
        EXPECT_EQ(r.err.find('\033'), std::string::npos) << c.args;
        EXPECT_EQ(r.err.find('\r'), std::string::npos) << c.args;
    }
}

TEST(Qthcalc, DoubleDashEndsTheOptions) {
    const struct {
        const char* args;
        int status;
        const char* out;
        const char* err;  // a part of standard error
    } cases[] = {
        {"-- jo43vx jo62qm", 0,
         "jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n", ""},
        {"--fields km -- jo43vx jo62qm", 0, "288.1171\n", ""},
        // After it, a text that looks like an option is a text.
        {"--fields km jo43vx -- --header jo62qm", 1, "288.1171\n",
         "\"--header\" is not a position"},
        {"--fields km jo43vx -- -- jo62qm", 1, "288.1171\n", "\"--\" is not a position"},
        {"--", 2, "", "missing arguments"},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Qthcalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        // An empty c.err is found at position 0 of any text, so those rows leave standard error
        // unchecked.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    }
}

namespace {

struct ArgsCase {
    const char* args;
    int status;
    const char* out;
};

// EXPECT rather than ASSERT lets the remaining rows run after a failure.
void ExpectRuns(const std::initializer_list<ArgsCase> cases) {
    for (const ArgsCase& c : cases) {
        const QthcalcRun r = Qthcalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

}  // namespace

TEST(Qthcalc, LocatorOfAPositionClampsTheClosedEdgesAndRefusesTheOutside) {
    // Arguments are longitude, then latitude. Longitude 180 would open a nineteenth field where
    // the letters end at R, the eighteenth, so it is held in the last cell; the row of nines
    // rounds to 180 and 90 as doubles and must land there too. Values outside are usage errors,
    // status 2.
    ExpectRuns({
        {"--locator -0.25 51.5", 0, "IO91VL\n"},
        {"--locator 0 89", 0, "JR08AX\n"},
        // The closed east and north edges stay in the last field, square and sub-square.
        {"--locator 180 90", 0, "RR99XX\n"},
        {"--locator -180 -90", 0, "AA00AA\n"},
        {"--locator 180 0", 0, "RJ90XA\n"},
        {"--locator 0 90", 0, "JR09AX\n"},
        {"--locator 179.99999999999999999999 89.99999999999999999999", 0, "RR99XX\n"},
        {"--locator 1000 0", 2, ""},
        {"--locator 0 90.0001", 2, ""},
        {"--locator -180.0001 0", 2, ""},
        {"--locator 0 -91", 2, ""},
        {"--locator 1$(printf %05000d 0) 0", 2, ""},  // reads as infinity
    });
}

TEST(Qthcalc, ResolvePrintsTheDecimalPositionOrFails) {
    // A locator stands for the centre of its sub-square: for jo43vx the longitude is 8 + 21 * 5/60
    // + 2.5/60 = 9.7917.
    ExpectRuns({
        {"--resolve EK57C/3", 0, "-42.6333\t24.3125\n"},
        {"--resolve jo43vx", 0, "9.7917\t53.9792\n"},
        {"--resolve xx", 1, ""},
    });
}

TEST(Qthcalc, UsageErrorsGiveStatusTwoAndNoOutput) {
    ExpectRuns({
        {"--locator 1,5 2", 2, ""},
        {"--locator 1", 2, ""},
        {"", 2, ""},
        {"jo43vx", 2, ""},
        {"--frobnicate", 2, ""},
    });
}

// Two modes on one line: the message names the two given.
TEST(Qthcalc, ModesThatExcludeEachOtherAreNamed) {
    // The names follow the order on the command line, as the two rows pairing --chart with
    // --resolve show.
    const struct {
        const char* args;
        const char* said;
    } cases[] = {
        {"--locator 1 2 --resolve jo43vx", "--locator and --resolve exclude each other"},
        {"--chart jo43vx --resolve", "--chart and --resolve exclude each other"},
        {"--spots jo43vx --locator 1 2", "--spots and --locator exclude each other"},
        {"--resolve jo43vx --chart", "--resolve and --chart exclude each other"},
        {"--chart jo43vx --spots", "--chart and --spots exclude each other"},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Qthcalc(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("qthcalc: ") + c.said);
    }
}

TEST(Qthcalc, VersionAndHelp) {
    // Paths that do not exist keep the text the same on machines with and without installed data
    // files.
    const std::string version =
        Qthcalc(
            "--country-file /nonexistent/cty.dat --call-areas /nonexistent/callareas.dat --version")
            .out;
    // In English, as all of qthcalc speaks.
    EXPECT_EQ(
        version,
        "qthcalc " QTH_VERSION
        " - distance and bearing between QTH locators, positions and callsigns"
        "\ncountry file: none, no country file (looked for /nonexistent/cty.dat)"
        "\ncall areas: none, no table of call areas (looked for /nonexistent/callareas.dat)\n");
    const QthcalcRun help = Qthcalc("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("qthcalc jo43vx jo62qm"), std::string::npos);
}
