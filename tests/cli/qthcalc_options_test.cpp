// qthcalc's choice of columns, the home/target pairs, locators of every length and --precision.
#include <gtest/gtest.h>

#include <unistd.h>
#include <ctime>

#include <filesystem>
#include <string>

#include "tests/cli/qthcalcrun.h"

namespace {

const char kAllFields[] =
    "home,target,km,bearing,reverse,lon,lat,dms,locator,lp_km,lp_bearing,wgs84_km,"
    "wgs84_bearing,wgs84_reverse";

}  // namespace

TEST(QthcalcFields, ChosenColumnsInTheGivenOrder) {
    const struct {
        std::string args;
        const char* out;
    } cases[] = {
        {"--fields target,km jo43vx jo62qm", "jo62qm\t288.1171\n"},
        {"--fields=dms,lon,home jo43vx jo62qm", "13:22:30/52:31:15\t13.3750\tjo43vx\n"},
        {"jo43vx --fields km,km EK57C", "408.5263\t408.5263\n"},
        // The WGS84 figures agree with PROJ's geod (288.995 km, 122.713876, -54.414396).
        {std::string("--fields ") + kAllFields + " jo43vx jo62qm",
         "jo43vx\tjo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\t"
         "JO62QM\t39720.8829\t302.7781\t288.9947\t122.7139\t305.5856\n"},
        // A bearing of 180: the reverse bearing reads 360.0000 as in the window and the default
        // columns; the added azimuths run from 0 to 359.9999, so the long path is 0.0000.
        {"--fields bearing,reverse,lp_bearing,wgs84_reverse jo43vx +9.816/-74.514",
         "180.0000\t360.0000\t0.0000\t359.9817\n"},
        {"jo43vx +9.816/-74.514",
         "+9.816/-74.514\t14280.2308\t180.0000\t360.0000\t9.8160\t-74.5140\t9:48:58/-74:30:50\n"},
        // No arc: the long path is the whole great circle, turned to the south.
        {"--fields km,lp_km,lp_bearing,wgs84_km jo43vx jo43vx",
         "0.0000\t40009.0000\t180.0000\t0.0000\n"},
        // The locator column never names a cell past the east or north edge.
        {"--fields locator jo43vx +180/+90 -180/-90 jo43vx", "RR99XX\nAA00AA\nJO43VX\n"},
        {"--header jo43vx jo62qm",
         "target\tkm\tbearing\treverse\tlon\tlat\tdms\n"
         "jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n"},
        {"--header --fields lp_km,locator jo43vx jo62qm", "lp_km\tlocator\n39720.8829\tJO62QM\n"},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Qthcalc(c.args);
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

// GeographicLib and libnova come from modules beside or below the program. A qthcalc without them
// (copied alone) still computes every other field, and says what is missing instead of printing
// holes or a polar night.
TEST(QthcalcFields, WithoutItsModuleOnlyTheFieldsNeedingItFail) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("qthcalc-alone-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string alone = (dir / "qthcalc").string();
    fs::copy_file(QthcalcPath(), alone, fs::copy_options::overwrite_existing);

    QthcalcRun r = RunQthcalc({alone, {"--fields", "km,lp_km", "jo43vx", "jo62qm"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "288.1171\t39720.8829\n");
    struct Case {
        const char *fields, *says, *module;
    };
    for (const Case& c :
         {Case{"km,wgs84_km", "WGS84", "qth-wgs84.so"}, Case{"km,sunrise", "sun", "qth-sun.so"},
          Case{"home_sunset", "sun", "qth-sun.so"}}) {
        r = RunQthcalc({alone, {"--fields", c.fields, "jo43vx", "jo62qm"}});
        EXPECT_EQ(r.status, 3) << c.fields;
        EXPECT_EQ(r.out, "") << c.fields;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.module), std::string::npos) << r.err;
    }
    fs::remove_all(dir);
}

TEST(QthcalcFields, TheDefaultColumnsAreTodays) {
    EXPECT_EQ(Qthcalc("--fields target,km,bearing,reverse,lon,lat,dms jo43vx jo62qm EK57C").out,
              Qthcalc("jo43vx jo62qm EK57C").out);
}

TEST(QthcalcFields, AnUnknownNameIsAUsageErrorListingTheNames) {
    for (const char* list : {"km,nope", "", "km,", "KM", "km bearing"}) {
        const QthcalcRun r = Qthcalc(std::string("--fields '") + list + "' jo43vx jo62qm");
        EXPECT_EQ(r.status, 2) << list;
        EXPECT_EQ(r.out, "") << list;
        EXPECT_NE(r.err.find("list of home, target, km, bearing, reverse, lon, lat, dms, locator, "
                             "lp_km, lp_bearing, wgs84_km, wgs84_bearing, wgs84_reverse"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_EQ(Qthcalc("jo43vx jo62qm --fields").status, 2);
}

TEST(QthcalcPairs, EachLineHoldsAHomeAndATarget) {
    QthcalcSetup setup;
    setup.args = {"--pairs"};
    setup.input =
        "jo43vx\tjo62qm\n"
        "  io91vl   jo43vx \r\n"
        "jo43vx\n"
        "xx99xx jo62qm\n"
        "jo43vx jo62qm EK57C\n"
        "jo43vx \t EK57C";
    setup.errIntoOut = true;
    const QthcalcRun r = RunQthcalc(setup);
    EXPECT_EQ(r.status, 1);
    const std::string notAPair = " is not a home and a target separated by a tab or spaces\n";
    EXPECT_EQ(r.out,
              "jo43vx\tjo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n"
              "io91vl\tjo43vx\t" +
                  Qthcalc("--fields km,bearing,reverse,lon,lat,dms io91vl jo43vx").out +
                  "qthcalc: \"jo43vx\"" + notAPair +
                  "qthcalc: \"xx99xx\" is not a position; use a locator like JO43VX, an old QRA "
                  "locator like EK57C or EK57C/3, or coordinates +GG:MM:SS/+GG:MM:SS or "
                  "+GG.GGG/+GG.GGG\n"
                  "qthcalc: \"jo43vx jo62qm EK57C\"" +
                  notAPair +
                  "jo43vx\tEK57C\t408.5263\t184.2367\t3.9010\t9.3667\t50.3125\t9:22:0/50:18:45\n");
}

TEST(QthcalcPairs, ChosenColumnsAndHeader) {
    const QthcalcRun r =
        Qthcalc("--pairs --header --fields target,home,km -", "jo43vx jo62qm\nio91vl io91vl\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "target\thome\tkm\njo62qm\tjo43vx\t288.1171\nio91vl\tio91vl\t0.0000\n");
    EXPECT_EQ(Qthcalc("--pairs jo43vx", "").status, 2);
}

TEST(QthcalcLocators, EveryEvenLengthFromTwoToTenIsThePositionOfItsCellCentre) {
    const struct {
        const char* text;
        const char* position;
    } cases[] = {
        {"JO", "10.0000\t55.0000\n"},        {"jo43", "9.0000\t53.5000\n"},
        {"JO43VX", "9.7917\t53.9792\n"},     {"JO43VX12", "9.7625\t53.9688\n"},
        {"jo43vx12ab", "9.7585\t53.9669\n"}, {"RR99XX99XX", "179.9998\t89.9999\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Qthcalc(std::string("--resolve ") + c.text).out, c.position) << c.text;
        const QthcalcRun r = Qthcalc(std::string("--fields target,lon,lat jo43vx ") + c.text);
        EXPECT_EQ(r.out, c.text + ("\t" + std::string(c.position))) << c.text;
    }
    // No locator; with a digit they would be tried as callsigns, so without a country file.
    for (const char* bad : {"J", "JO4", "JO43V", "JO43VX1", "JO43VX12A", "JO43VX12AY", "JS"}) {
        const QthcalcRun r =
            Qthcalc(std::string("--country-file /nonexistent/cty.dat jo43vx ") + bad);
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

TEST(QthcalcLocators, PrecisionPicksTheLengthAndEveryPrintedLocatorIsAccepted) {
    const struct {
        const char* args;
        const char* out;
    } cases[] = {
        {"--locator -0.25 51.5 --precision 2", "IO\n"},
        {"--locator -0.25 51.5 --precision 4", "IO91\n"},
        {"--locator -0.25 51.5 --precision=6", "IO91VL\n"},
        {"--locator -0.25 51.5 --precision 8", "IO91VL09\n"},
        {"--locator -0.25 51.5 --precision 10", "IO91VL09AX\n"},
        {"--precision 10 --locator 180 90", "RR99XX99XX\n"},
        {"--locator -180 -90 --precision 10", "AA00AA00AA\n"},
        {"--locator 180 -90 --precision 8", "RA90XA90\n"},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Qthcalc(c.args);
        EXPECT_EQ(r.status, 0) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        // qthcalc accepts whatever locator it prints.
        EXPECT_EQ(Qthcalc("--resolve " + r.out.substr(0, r.out.size() - 1)).status, 0) << c.args;
    }
    for (const char* args : {"--locator 0 0 --precision 3", "--locator 0 0 --precision 12",
                             "--locator 0 0 --precision", "--locator 0 0 --precision 06",
                             "--precision 6 jo43vx jo62qm", "--locator 0 0 --header",
                             "--resolve jo43vx --fields km", "--locator 0 0 --resolve jo43vx"}) {
        const QthcalcRun r = Qthcalc(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
    }
}

TEST(QthcalcSun, TimesWithinTheUtcDateOrPolarDayOrNight) {
    const struct {
        const char* args;
        const char* out;
    } cases[] = {
        // Sydney: the UTC date holds the evening's sunset before the next morning's sunrise.
        {"--fields sunrise,sunset --date 2026-12-21 jo43vx +151.2/-33.9", "18:41\t09:06\n"},
        {"--pairs --fields home_sunrise,home_sunset,sunrise,sunset --date=2026-12-21",
         "polar_night\tpolar_night\tpolar_day\tpolar_day\n"},
        // The sun rises that date and sets only the next: no sunset in the date.
        {"--fields target,sunrise,sunset --date 2026-06-06 jo43vx +0.0/+66.5",
         "+0.0/+66.5\t00:13\t\n"},
    };
    for (const auto& c : cases) {
        const QthcalcRun r = Qthcalc(c.args, "+18.95/+69.65 +0.0/-75.0\n");
        EXPECT_EQ(r.status, 0) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    // Without --date, today's UTC date; a run that spans midnight UTC is tried again.
    auto today = [] {
        char date[16];
        const std::time_t now = std::time(nullptr);
        std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
        return std::string(date);
    };
    for (int attempt = 0;; ++attempt) {
        const std::string before = today();
        const std::string implied = Qthcalc("--fields sunrise,home_sunset jo43vx jo62qm").out;
        const std::string named =
            Qthcalc("--date " + before + " --fields sunrise,home_sunset jo43vx jo62qm").out;
        if (today() != before && attempt == 0) continue;
        EXPECT_EQ(implied, named);
        break;
    }
}

TEST(QthcalcSun, DateMustBeARealUtcDateForPaths) {
    for (const char* args :
         {"--date 2027-02-29 jo43vx jo62qm", "--date 2026-12-21T12:00Z jo43vx jo62qm",
          "--date 21.12.2026 jo43vx jo62qm", "jo43vx jo62qm --date",
          "--date 2026-12-21 --resolve jo43vx", "--date 2026-12-21 --locator 1 2"}) {
        const QthcalcRun r = Qthcalc(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_NE(r.err.find("--date"), std::string::npos) << r.err;
    }
}
