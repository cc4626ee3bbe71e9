// WSJT-X's Status messages: what the reader takes from them and rejects, and how calls typed key
// by key, grids and repeated messages become targets.
#include <gtest/gtest.h>

#include "station/callsignshape.h"
#include "station/wsjtxfollow.h"
#include "station/wsjtxmessage.h"
#include "tests/station/wsjtxdatagram.h"

using namespace station;
using namespace std::chrono_literals;

namespace {

WsjtxMessage Parse(const std::vector<std::byte>& bytes) { return ParseWsjtxMessage(bytes); }

TEST(WsjtxMessage, StatusInBothSchemas) {
    struct Case {
        std::uint32_t schema;
        std::optional<std::string> call, grid;
        std::string wantCall, wantGrid;
    };
    for (const Case& c : std::vector<Case>{
             {2, "DL1ABC", "JO62", "DL1ABC", "JO62"},
             {3, "DL1ABC", "JO62", "DL1ABC", "JO62"},
             {3, "W1AW", "", "W1AW", ""},
             {3, " dl1abc ", std::nullopt, "dl1abc", ""},  // null grid, spaces trimmed
             {2, std::nullopt, std::nullopt, "", ""},
         }) {
        const WsjtxMessage m = Parse(wsjtxtest::Status(c.call, c.grid, c.schema));
        ASSERT_EQ(m.Kind, WsjtxKind::Status) << c.schema;
        EXPECT_EQ(m.Status.Id, "WSJT-X");
        EXPECT_EQ(m.Status.DxCall, c.wantCall);
        EXPECT_EQ(m.Status.DxGrid, c.wantGrid);
    }
}

TEST(WsjtxMessage, OtherTypesPassAndBrokenHeadersAreMalformed) {
    EXPECT_EQ(Parse(wsjtxtest::Header(0).U32(3).Utf8("2.6.1").Utf8("").Bytes()).Kind,
              WsjtxKind::Other);                                            // Heartbeat
    EXPECT_EQ(Parse(wsjtxtest::Header(3).Bytes()).Kind, WsjtxKind::Other);  // Clear, unread
    for (const wsjtxtest::Datagram& d :
         {wsjtxtest::Header(1, 3, 0xadbccbdb), wsjtxtest::Header(1, 1), wsjtxtest::Header(1, 4),
          wsjtxtest::Header(16)})
        EXPECT_EQ(Parse(d.Bytes()).Kind, WsjtxKind::Malformed);
    // An Id longer than the datagram.
    EXPECT_EQ(Parse(wsjtxtest::Datagram().U32(kWsjtxMagic).U32(3).U32(1).U32(1000).Bytes()).Kind,
              WsjtxKind::Malformed);
}

TEST(WsjtxMessage, DecodeInBothSchemasAndEveryTruncationMalformed) {
    for (std::uint32_t schema : {2u, 3u}) {
        const WsjtxMessage m = Parse(wsjtxtest::Decode(" CQ DL1ABC JO62 ", schema));
        ASSERT_EQ(m.Kind, WsjtxKind::Decode) << schema;
        EXPECT_TRUE(m.Decode.New);
        EXPECT_EQ(m.Decode.TimeMs, (12u * 60 + 34) * 60000);
        EXPECT_EQ(m.Decode.Snr, -12);
        EXPECT_EQ(m.Decode.DeltaHz, 1500u);
        EXPECT_EQ(m.Decode.Mode, "~");
        EXPECT_EQ(m.Decode.Message, "CQ DL1ABC JO62");
        EXPECT_FALSE(m.Decode.OffAir);
    }
    const std::vector<std::byte> whole = wsjtxtest::Decode("CQ DL1ABC JO62");
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(Parse({whole.begin(), whole.begin() + n}).Kind, WsjtxKind::Malformed) << n;
    // The Status's dial frequency goes with the decodes after it.
    EXPECT_EQ(Parse(wsjtxtest::Status("DL1ABC", "JO62")).Status.DialHz, 14074000u);
}

TEST(WsjtxMessage, EveryTruncationOfAStatusUpToItsGridIsMalformed) {
    const std::vector<std::byte> whole = wsjtxtest::Status("DL1ABC", "JO62");
    // The DX grid ends 4 + 4 + "JO62" after the DE grid; everything after it is optional.
    const std::size_t gridEnd =
        wsjtxtest::Status("DL1ABC", "JO62").size() - (1 + 4 + 1 + 1 + 4 + 4 + 4 + 7 + 4 + 14);
    for (std::size_t n = 0; n < gridEnd; ++n)
        EXPECT_EQ(Parse({whole.begin(), whole.begin() + n}).Kind, WsjtxKind::Malformed) << n;
    EXPECT_EQ(Parse({whole.begin(), whole.begin() + gridEnd}).Kind, WsjtxKind::Status);
}

TEST(CallsignShape, WholeCallsOnly) {
    for (const char* call :
         {"W1AW", "DL1ABC", "dl1abc", "9A1A", "E73A", "3DA0RS", "VP2EAA", "W1A", "W1AW/KH6",
          "DL1ABC/P", "DL1ABC/MM", "W1AW/4", "PA/DL1ABC", "PA/DL1ABC/P"})
        EXPECT_TRUE(IsCompleteCallsign(call)) << call;
    for (const char* call :
         {"", "W", "W1", "DL", "DL1", "W1AW/", "/W1AW", "DL1ABC//P", "DL1ABC/P/", "1234", "ABCD",
          "DL1ABCDE", "DL1-ABC", "W1AW/KH6X7", "ABCD1A", "A/B/C/D"})
        EXPECT_FALSE(IsCompleteCallsign(call)) << call;
}

class Follow : public ::testing::Test {
protected:
    std::optional<FollowTarget> Status(const std::string& call, const std::string& grid) {
        return follower.OnStatus({"WSJT-X", call, grid}, now);
    }
    // Time passes to `when` after the settle started; returns what became due.
    std::optional<FollowTarget> After(std::chrono::milliseconds step) {
        now += step;
        return follower.OnDue(now);
    }

    WsjtxFollower follower{1000ms};
    FollowClock::time_point now{};
};

TEST_F(Follow, ACallTypedKeyByKeyActsOnceOnTheWholeCall) {
    for (const char* typed : {"W", "W1", "W1A", "W1AW", "W1AW/", "W1AW/K", "W1AW/KH", "W1AW/KH6"}) {
        EXPECT_FALSE(Status(typed, "")) << typed;
        // Keys 300 ms apart: nothing settles in between, "W1A" included.
        EXPECT_FALSE(After(300ms)) << typed;
    }
    const std::optional<FollowTarget> target = After(700ms);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Target, "W1AW/KH6");
    EXPECT_EQ(target->Note, "WSJT-X: W1AW/KH6");
    EXPECT_FALSE(follower.Due());
    // The same call again (WSJT-X sends Status for every state change) does nothing.
    EXPECT_FALSE(Status("W1AW/KH6", ""));
    EXPECT_FALSE(After(2000ms));
}

TEST_F(Follow, APartialCallThatStaysIsNeverActedOn) {
    for (const char* typed : {"W1AW/", "DL", "W1"}) {
        EXPECT_FALSE(Status(typed, ""));
        EXPECT_FALSE(After(5000ms)) << typed;
    }
}

TEST_F(Follow, AGridActsAtOnceAndItsWholeCallJoinsTheNote) {
    std::optional<FollowTarget> target = Status("dl1abc", "jo62");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Target, "JO62");
    EXPECT_EQ(target->Note, "WSJT-X: DL1ABC JO62");
    EXPECT_FALSE(After(2000ms));  // the call came with the grid: nothing more
    EXPECT_FALSE(Status("DL1ABC", "JO62"));

    // A new call typed beside the old grid: the grid is no new target, the settled call names it.
    EXPECT_FALSE(Status("DL2", "JO62"));
    EXPECT_FALSE(Status("DL2XY", "JO62"));
    target = After(1000ms);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Target, "JO62");
    EXPECT_EQ(target->Note, "WSJT-X: DL2XY JO62");

    // A grid with a call still being typed: the grid at once, the call only in a later note.
    target = Status("OK1", "JN79");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Note, "WSJT-X: JN79");
}

TEST_F(Follow, OnlyFourAndSixCharacterGridsAreTargets) {
    for (const char* grid : {"JO", "JO6", "JO62Q", "JO62QM12", "ZZ99", "JO62Q!"})
        EXPECT_FALSE(Status("", grid)) << grid;
    std::optional<FollowTarget> target = Status("", "JO62QM");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Target, "JO62QM");
    EXPECT_EQ(target->Note, "WSJT-X: JO62QM");
}

// Two WSJT-X (--rig-name) on one port, each sending its Status every period: only a change of an
// instance's own DX is a target, so the two never take turns as the target.
TEST_F(Follow, TwoInstancesNeverTakeTurnsAsTheTarget) {
    ASSERT_TRUE(follower.OnStatus({"WSJT-X - HF", "DL1ABC", "JO62"}, now));
    ASSERT_TRUE(follower.OnStatus({"WSJT-X - VHF", "G4ABC", "IO91"}, now));
    for (int period = 0; period < 3; ++period) {
        EXPECT_FALSE(follower.OnStatus({"WSJT-X - HF", "DL1ABC", "JO62"}, now)) << period;
        EXPECT_FALSE(follower.OnStatus({"WSJT-X - VHF", "G4ABC", "IO91"}, now)) << period;
        EXPECT_FALSE(After(15000ms));
    }
    // A new DX in either one is.
    const std::optional<FollowTarget> target =
        follower.OnStatus({"WSJT-X - HF", "OK1XYZ", "JN79"}, now);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Note, "WSJT-X: OK1XYZ JN79");
}

TEST_F(Follow, EmptyFieldsDoNothing) {
    EXPECT_FALSE(Status("", ""));
    EXPECT_FALSE(follower.Due());
    EXPECT_FALSE(After(2000ms));
}

}  // namespace
