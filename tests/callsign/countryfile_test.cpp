#include "callsign/countryfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "callsign/countrysource.h"
#include "tests/callsign/fixture.h"

namespace {

using namespace callsign;

class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/qth-cty-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = path_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

TEST(CountryFile, ReadsEntitiesWithEastPositiveLongitudesAndPerEntryOverrides) {
    CountryData data;
    ParseFault fault;
    ASSERT_TRUE(ParseCountryFile(kFixtureCountryFile, data, fault)) << fault.What;
    ASSERT_EQ(data.Entities.size(), 11u);
    const Entity& australia = data.Entities[0];
    EXPECT_EQ(australia.Name, "Australia");
    EXPECT_EQ(australia.MainPrefix, "VK");
    EXPECT_EQ(australia.Continent, "OC");
    EXPECT_DOUBLE_EQ(static_cast<double>(australia.Position.Lon), 132.33);
    EXPECT_DOUBLE_EQ(static_cast<double>(australia.Position.Lat), -23.70);
    EXPECT_FALSE(australia.WaeOnly());
    EXPECT_TRUE(data.Entities[8].WaeOnly());
    EXPECT_EQ(data.Version, "20261201");

    // The overrides belong to the one exact call they follow, not to the entity's prefixes.
    const Match* lighthouse = data.FindExact("DL0XX/LH");
    ASSERT_NE(lighthouse, nullptr);
    EXPECT_EQ(lighthouse->Cq, 15);
    EXPECT_EQ(lighthouse->Itu, 29);
    EXPECT_STREQ(lighthouse->Continent, "AF");
    EXPECT_DOUBLE_EQ(static_cast<double>(lighthouse->Position.Lon), 8.0);
    EXPECT_EQ(data.FindExactAnyCase("dl0xx/Lh"), lighthouse);
    EXPECT_EQ(data.FindExact("dl0xx/lh"), nullptr);  // the plain search takes capitals only
    EXPECT_EQ(data.FindExactAnyCase("DL0XX/LI"), nullptr);
    const Match* germany = data.FindPrefix("DL");
    ASSERT_NE(germany, nullptr);
    EXPECT_EQ(germany->Cq, 14);
    EXPECT_STREQ(germany->Continent, "EU");

    // A pseudo-prefix in the header is a name: no call matches it.
    EXPECT_EQ(data.FindPrefix("3D2/C"), nullptr);
    // A list that runs over several lines is one list.
    EXPECT_NE(data.FindPrefix("IW9"), nullptr);
}

TEST(CountryFile, MalformedFilesAreRejectedWithTheLine) {
    const std::string good = kFixtureCountryFile;
    const struct {
        const char* name;
        std::string text;
        std::size_t line;
    } cases[] = {
        {"empty", "", 1},
        {"no semicolon", "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n    EA,EB\n", 1},
        {"seven fields", good + "Spain: 14: 37: EU: 40.37: 4.88: EA:\n  EA;\n", 24},
        {"zone out of range", "Spain: 14: 99: EU: 40.37: 4.88: -1.0: EA:\n EA;\n", 1},
        {"unknown continent", "Spain: 14: 37: XX: 40.37: 4.88: -1.0: EA:\n EA;\n", 1},
        {"longitude off the map", "Spain: 14: 37: EU: 40.37: 200: -1.0: EA:\n EA;\n", 1},
        {"bad override", "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n EA,\n EB(x);\n", 3},
        {"unclosed override", "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n EA<40/4;\n", 2},
        {"empty entry", "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n EA,,EB;\n", 2},
        {"overlong entry", "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n =EA1234567890123456789;\n",
         2},
        // Just under the size cap, one line without an end: read through once, refused.
        {"endless line", std::string(kMaxCountryFileBytes - 1, 'A'), 1},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0:\x01:\x02:;",
                     16),
         1},
    };
    for (const auto& c : cases) {
        CountryData data;
        ParseFault fault;
        EXPECT_FALSE(ParseCountryFile(c.text, data, fault)) << c.name;
        EXPECT_EQ(fault.Line, c.line) << c.name << ": " << fault.What;
        EXPECT_FALSE(fault.What.empty()) << c.name;
    }
}

TEST(CountryFile, CsvBesideTheFileGivesTheEntityNumbers) {
    TempFolder folder;
    const std::string path = folder.Write("cty.dat", kFixtureCountryFile);
    LoadedCountryFile without = LoadCountryFile(path);
    ASSERT_NE(without.Data, nullptr);
    EXPECT_EQ(without.Data->Entities[0].Dxcc, 0);

    folder.Write("cty.csv", kFixtureCsv);
    const LoadedCountryFile with = LoadCountryFile(path);
    ASSERT_NE(with.Data, nullptr);
    EXPECT_EQ(with.Data->Entities[0].Dxcc, 150);  // VK
    EXPECT_EQ(with.Data->Entities[8].Dxcc, 248);  // *IT9 counts for Italy
    EXPECT_EQ(with.Data->Entities[1].Dxcc, 0);    // not in the csv
    EXPECT_EQ(VersionText(with), "20261201");
}

TEST(CountryFile, WithoutAVersionEntryTheFileDateStandsIn) {
    TempFolder folder;
    const std::string path =
        folder.Write("cty.dat", "Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n EA;\n");
    struct timespec times[2] = {{0, UTIME_OMIT}, {1765843200, 0}};  // 2025-12-16 00:00 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(VersionText(LoadCountryFile(path)), "dated 2025-12-16");
}

// Exact calls of 20 characters that differ only in their 9th to 12th: each is itself (in either
// case), and the file loads about as fast as one whose calls differ at their end (once 28 s).
TEST(CountryFile, CallsThatDifferInTheMiddleAreNoFlood) {
    constexpr int kCalls = 90000;  // 22 bytes each: just under the 2 MiB a file may have
    // The n-th call, its four letters in the middle or at the end.
    const auto call = [](int n, bool middle) {
        std::string text = "EA1AAAAAAAAAAAAAAAAA";
        for (int d = 0; d < 4; ++d, n /= 26) text[(middle ? 8 : 16) + d] = char('A' + n % 26);
        return text;
    };
    // The first half Spain's, the second half the Canaries'.
    const auto file = [&](bool middle) {
        std::string text;
        int n = 0;
        for (const char* entity :
             {"Spain: 14: 37: EU: 40.37: 4.88: -1.0: EA:\n    EA",
              "Canary Islands: 33: 36: AF: 28.32: 15.85: 0.0: EA8:\n    EA8"}) {
            text += entity;
            for (int i = 0; i < kCalls / 2; ++i) text += ",=" + call(n++, middle);
            text += ";\n";
        }
        return text;
    };
    const auto secondsToLoad = [](const std::string& text, CountryData& data) {
        ParseFault fault;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(ParseCountryFile(text, data, fault)) << fault.What;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const std::string colliding = file(true);
    ASSERT_LE(colliding.size(), kMaxCountryFileBytes);
    CountryData ordinary, flood;
    const double ordinarySeconds = secondsToLoad(file(false), ordinary);
    const double floodSeconds = secondsToLoad(colliding, flood);
    EXPECT_EQ(flood.ExactCount(), std::size_t{kCalls});
    EXPECT_LT(floodSeconds, 5 * ordinarySeconds + 0.05) << ordinarySeconds;
    const auto lower = [](std::string text) {
        for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    const struct {
        std::string call;
        const char* entity;
    } cases[] = {
        {call(0, true), "EA"},
        {lower(call(1, true)), "EA"},
        {lower(call(kCalls / 2, true)), "EA8"},
        {call(kCalls - 1, true), "EA8"},
        {call(kCalls, true), "none"},
        {call(1, false), "none"},
    };
    for (const auto& c : cases) {
        const Match* m = flood.FindExactAnyCase(c.call);
        EXPECT_EQ(m ? flood.EntityOf(*m).MainPrefix : "none", c.entity) << c.call;
    }
}

// Hostile or absent files end in a fault, bounded, and never in a wait.
TEST(CountryFile, FilesThatCannotBeUsedSayWhy) {
    TempFolder folder;
    const std::string huge = folder.Path("huge.dat");
    { std::ofstream(huge) << kFixtureCountryFile; }
    ASSERT_EQ(truncate(huge.c_str(), 64 * 1024 * 1024), 0);  // sparse, no disk used
    const std::string fifo = folder.Path("fifo.dat");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: reading it would wait forever
    const std::string bad = folder.Write("bad.dat", "Spain: 14: 37: EU\n");

    const struct {
        std::string path;
        LoadFault fault;
        const char* detail;
    } cases[] = {
        {folder.Path("none.dat"), LoadFault::Missing, "no country file"},
        {huge, LoadFault::TooLarge, "larger than 2 MiB"},
        {fifo, LoadFault::Unreadable, "not a regular file"},
        {"/dev/zero", LoadFault::Unreadable, "not a regular file"},
        {folder.Path(""), LoadFault::Unreadable, "not a regular file"},
        {bad, LoadFault::Malformed, "line 1: "},
    };
    for (const auto& c : cases) {
        const LoadedCountryFile file = LoadCountryFile(c.path);
        EXPECT_EQ(file.Fault, c.fault) << c.path;
        EXPECT_EQ(file.Data, nullptr) << c.path;
        EXPECT_NE(FaultText(file).find(c.detail), std::string::npos) << FaultText(file);
    }
}

TEST(CountryFile, TheFirstFileThatExistsIsTheOneRead) {
    TempFolder folder;
    const std::string user = folder.Path("user.dat");
    const std::string packaged = folder.Write("packaged.dat", kFixtureCountryFile);
    EXPECT_EQ(LoadFirstCountryFile({user, packaged}).Path, packaged);
    // A broken file of the user's own is reported, not passed over for the older one.
    folder.Write("user.dat", "junk\n");
    EXPECT_EQ(LoadFirstCountryFile({user, packaged}).Fault, LoadFault::Malformed);
    const LoadedCountryFile none = LoadFirstCountryFile({folder.Path("a"), folder.Path("b")});
    EXPECT_EQ(FaultText(none),
              "no country file (looked for " + folder.Path("a") + ", " + folder.Path("b") + ")");
}

TEST(CountryFile, UserFolderComesBeforeThePackagedFile) {
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", "/home/x/.cfg", 1), 0);
    EXPECT_EQ(DefaultCountryFilePaths(),
              (std::vector<std::string>{"/home/x/.cfg/qth/cty.dat",
                                        "/usr/share/hamradio-files/cty.dat"}));
    ASSERT_EQ(unsetenv("XDG_CONFIG_HOME"), 0);
    ASSERT_EQ(setenv("HOME", "/home/x", 1), 0);
    EXPECT_EQ(DefaultCountryFilePaths()[0], "/home/x/.config/qth/cty.dat");
}

TEST(CountryFile, TheInstalledFileReads) {
    if (access(kInstalledCountryFile, R_OK) != 0) GTEST_SKIP() << "hamradio-files not installed";
    const LoadedCountryFile file = LoadCountryFile(kInstalledCountryFile);
    ASSERT_NE(file.Data, nullptr) << FaultText(file);
    EXPECT_GT(file.Data->Entities.size(), 340u);
    EXPECT_FALSE(VersionText(file).empty());
}

}  // namespace
