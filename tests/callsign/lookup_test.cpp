#include "callsign/lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "callsign/countryfile.h"
#include "callsign/countrysource.h"
#include "tests/callsign/fixture.h"

namespace {

using namespace callsign;

const CountryData& Fixture() {
    static const CountryData data = [] {
        CountryData d;
        ParseFault fault;
        EXPECT_TRUE(ParseCountryFile(kFixtureCountryFile, d, fault)) << fault.What;
        return d;
    }();
    return data;
}

// What a lookup gave, as one comparable text: the entity's main prefix, or the status.
std::string Outcome(const CountryData& data, std::string_view call) {
    const CallLookup r = LookUpCallsign(data, call);
    switch (r.Status) {
        case CallStatus::Found: return data.EntityOf(*r.Entry).MainPrefix;
        case CallStatus::NotCallsign: return "not a callsign";
        case CallStatus::MaritimeMobile: return "maritime mobile";
        case CallStatus::AeronauticalMobile: return "aeronautical mobile";
        case CallStatus::NoEntity: return "no entity";
    }
    return {};
}

TEST(Lookup, EntitiesThatAreEasyToGetWrong) {
    const struct {
        const char* call;
        const char* entity;
    } cases[] = {
        {"VK2ABC", "VK"},
        {"vk2abc", "VK"},     // either case
        {"VK9XA", "VK9X"},    // VK9X is longer than Australia's VK
        {"VK9AA", "VK"},      // an exact call of Australia inside VK9...
        {"VK9AAB", "VK"},     // ... is no prefix: VK9AAB goes by VK
        {"EA1XYZ", "EA8"},    // exact call beats the prefix EA
        {"EA1XYY", "EA"},     // one letter off: the prefix
        {"EA1XYZ/P", "EA8"},  // /P ignored, then the exact call
        {"EA1XYZ/QRP", "EA8"},
        {"ea1xyz", "EA8"},        // an exact call typed in small letters
        {"Ea8/dL1aBc/p", "EA8"},  // portable and suffixed, mixed case
        {"DL1ABC/K", "K"},        // a one-character prefix as the portable part
        {"DL1ABC/E", "DL"},       // E starts prefixes (EA) but is none
        {"3D2CR/P", "3D2/c"},     // an exact call under a suffix
        {"EA8/DL1ABC", "EA8"},    // both portable orders
        {"DL1ABC/EA8", "EA8"},
        {"KH6/W1AW", "KH6"},
        {"W1AW/KH6", "KH6"},
        {"w1aw/kh6", "KH6"},
        {"W1AW/4", "K"},  // a digit keeps the entity
        {"W1AW/4/P", "K"},
        {"KH6ABC/M", "KH6"},
        {"DL1ABC/A", "DL"},
        {"DL1ABC/B", "DL"},
        {"DL0XX/LH", "DL"},  // the whole portable call listed as an exact call
        {"IT9ABC", "*IT9"},  // WAE-only entity
        {"I1ABC", "I"},      // I is a prefix of IT9's entity but not of this call
        {"IT1ABC", "I"},
        {"3D2CR", "3D2/c"},  // exact call of the entity named by a pseudo-prefix
        {"3D2AB", "3D2"},
        {"DL1ABC/3D2", "3D2"},
        {"DL1ABC/MM", "maritime mobile"},
        {"DL1ABC/AM", "aeronautical mobile"},
        {"EA8/DL1ABC/MM", "maritime mobile"},
        {"Q1ABC", "no entity"},
        {"DL1ABC/EA8/KH6", "no entity"},  // three places: none can be told
        {"DLABC", "not a callsign"},      // no digit
        {"DL1ABC-1", "not a callsign"},
        {"DL1\xC4"
         "BC",
         "not a callsign"},            // a byte beyond ASCII
        {"DL1`BC", "not a callsign"},  // next to the letters in the code table
        {"DL1{BC", "not a callsign"},
        {"DL1 ABC", "not a callsign"},
        {"/DL1ABC", "not a callsign"},
        {"DL1ABC/", "not a callsign"},
        {"DL1ABC//P", "not a callsign"},
        {"DL1ABCDEFGHIJKLMNOPQR", "not a callsign"},  // 21 characters
        {"", "not a callsign"},
    };
    for (const auto& c : cases) EXPECT_EQ(Outcome(Fixture(), c.call), c.entity) << c.call;
}

TEST(Lookup, AnExactCallBringsItsOwnOverrides) {
    const CallLookup r = LookUpCallsign(Fixture(), "dl0xx/lh");
    ASSERT_EQ(r.Status, CallStatus::Found);
    EXPECT_EQ(r.Entry->Cq, 15);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.Entry->Position.Lat), 53.0);
    const CallLookup plain = LookUpCallsign(Fixture(), "DL0XX");
    EXPECT_EQ(plain.Entry->Cq, 14);
    EXPECT_DOUBLE_EQ(static_cast<double>(plain.Entry->Position.Lat), 51.0);
}

// A call without a digit is a callsign only where the file lists it as an exact call.
TEST(Lookup, AnExactCallNeedsNoDigit) {
    CountryData data;
    ParseFault fault;
    ASSERT_TRUE(ParseCountryFile(
        "Asiatic Russia: 17: 30: AS: 55.88: -84.08: -7.0: UA9:\n    UA9,=RAEM(18)[31];\n", data,
        fault))
        << fault.What;
    const CallLookup exact = LookUpCallsign(data, "raem");
    ASSERT_EQ(exact.Status, CallStatus::Found);
    EXPECT_EQ(exact.Entry->Cq, 18);
    for (const char* other : {"RAEMA", "UA", "RAEM-1"})
        EXPECT_EQ(LookUpCallsign(data, other).Status, CallStatus::NotCallsign) << other;
}

// The same kinds of call against the real file, where the machine has it.
TEST(Lookup, InstalledFile) {
    if (access(kInstalledCountryFile, R_OK) != 0) GTEST_SKIP() << "hamradio-files not installed";
    const LoadedCountryFile file = LoadCountryFile(kInstalledCountryFile);
    ASSERT_NE(file.Data, nullptr);
    const struct {
        const char* call;
        const char* entity;
    } cases[] = {
        {"VK2ABC", "Australia"},
        {"VK9XA", "Christmas Island"},
        {"EA8/DL1ABC", "Canary Islands"},
        {"DL1ABC/EA8", "Canary Islands"},
        {"KH6/W1AW", "Hawaii"},
        {"W1AW/KH6", "Hawaii"},
        {"IT9ABC", "Sicily"},
        {"JA1ABC", "Japan"},
        {"RAEM", "Asiatic Russia"},  // an exact call without a digit
    };
    for (const auto& c : cases) {
        const CallLookup r = LookUpCallsign(*file.Data, c.call);
        ASSERT_EQ(r.Status, CallStatus::Found) << c.call;
        EXPECT_EQ(file.Data->EntityOf(*r.Entry).Name, c.entity) << c.call;
    }
}

}  // namespace
