// The cluster session: the login on each prompt a node gives, telnet's bytes taken out, lines in
// any pieces, and the reconnection's waits.
#include <gtest/gtest.h>

#include "spots/clustersession.h"
#include "spots/spotline.h"
#include "tests/tablerows.h"

namespace spots {
namespace {

struct PromptRow {
    const char* name;
    std::string node;  // what the node sends before it waits
    const char* sent;  // what goes back at once
};
using tablerows::PrintTo;

const PromptRow kPrompts[] = {
    {"DxSpider", "\xff\xfb\x01\xff\xfb\x03Hello, this is GB7DJK\r\n\r\nlogin: ", "DL9XYZ\r\n"},
    {"ArCluster", "AR-Cluster node W3LPL\r\nPlease enter your call: ", "DL9XYZ\r\n"},
    {"CcCluster", "Please enter your callsign:\r\n", "DL9XYZ\r\n"},
    {"CallPrompt", "Welcome\r\ncall:", "DL9XYZ\r\n"},
    {"LowerCaseWithBell", "LOGIN:\a ", "DL9XYZ\r\n"},
    {"AsksNothing", "Welcome to the node\r\n", ""},
    {"LoginInsideText", "Type your login: name later\r\n", ""},
};

class Prompts : public testing::TestWithParam<PromptRow> {};

TEST_P(Prompts, LoginSentOnceWhenAsked) {
    const PromptRow& row = GetParam();
    ClusterSession session("DL9XYZ");
    // Byte by byte as well as whole: a prompt split over reads is still one.
    ClusterSession pieces("DL9XYZ");
    std::string sentByPieces;
    for (char c : row.node) sentByPieces += pieces.Receive(std::string_view(&c, 1)).Send;
    EXPECT_EQ(session.Receive(row.node).Send, row.sent);
    EXPECT_EQ(sentByPieces, row.sent);
    // Asked again, or the wait over: nothing more unless nothing went yet.
    EXPECT_EQ(session.Receive("login: ").Send, *row.sent ? "" : "DL9XYZ\r\n");
    EXPECT_EQ(session.LoginNow(), "");
}

INSTANTIATE_TEST_SUITE_P(Nodes, Prompts, testing::ValuesIn(kPrompts),
                         tablerows::RowName<PromptRow>);

TEST(ClusterSession, AnsweredPromptIsNoPartOfTheFirstLine) {
    ClusterSession session("DL9XYZ");
    EXPECT_EQ(session.Receive("login: ").Send, "DL9XYZ\r\n");
    const auto r = session.Receive("DX de DL1ABC: 14025.0 W1AW 1234Z\r\n");
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_EQ(r.Lines[0], "DX de DL1ABC: 14025.0 W1AW 1234Z\r");
}

TEST(ClusterSession, NodeThatAsksNothingGetsTheCallOnceTheWaitIsOver) {
    ClusterSession session("DL9XYZ");
    EXPECT_EQ(session.Receive("DX de DL1ABC: 14025.0 W1AW 1234Z\r\n").Send, "");
    EXPECT_EQ(session.LoginNow(), "DL9XYZ\r\n");
    EXPECT_EQ(session.LoginNow(), "");
}

TEST(ClusterSession, TelnetBytesOutLinesWholeAcrossPieces) {
    ClusterSession session("DL9XYZ");
    // A subnegotiation and a doubled IAC (the byte 255 itself) in the middle of a line.
    auto r = session.Receive("DX de DL1ABC: 14025.0 \xff\xfa\x18\x01\xff\xf0W1");
    EXPECT_TRUE(r.Lines.empty());
    r = session.Receive("AW x\xff\xff 1234Z\r\nWWV");
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_EQ(r.Lines[0], "DX de DL1ABC: 14025.0 W1AW x\xff 1234Z\r");
    // A line without an end never grows past the bound.
    r = session.Receive(std::string(1 << 20, 'x') + "\n");
    ASSERT_EQ(r.Lines.size(), 1u);
    EXPECT_EQ(r.Lines[0].size(), kMaxSpotLine);
}

TEST(ClusterSession, ReconnectionWaitsFirstSoonThenBounded) {
    EXPECT_EQ(ReconnectDelay(1).count(), 5);
    EXPECT_LE(ReconnectDelay(1).count(), 30);
    EXPECT_EQ(ReconnectDelay(2).count(), 10);
    EXPECT_EQ(ReconnectDelay(7).count(), 300);
    EXPECT_EQ(ReconnectDelay(1000).count(), 300);
    EXPECT_EQ(ReconnectDelay(0).count(), 5);
}

TEST(ClusterSession, OnlyALoginThatHeldStartsTheWaitsAnew) {
    using std::chrono::seconds;
    EXPECT_EQ(AttemptAfterDrop(4, seconds(61)), 1);
    EXPECT_EQ(AttemptAfterDrop(4, kLoginHeld), 1);
    // Turned away after the login, or dropped before it: the next, longer wait.
    EXPECT_EQ(AttemptAfterDrop(4, seconds(2)), 5);
    EXPECT_EQ(AttemptAfterDrop(0, std::nullopt), 1);
    EXPECT_EQ(AttemptAfterDrop(4, std::nullopt), 5);
}

}  // namespace
}  // namespace spots
