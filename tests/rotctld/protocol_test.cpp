// The rotctld protocol on one connection: each command in its forms, the answers Hamlib 4.5's
// clients parse (the texts captured from a real `rotctld -m 1 -vvvv`, with this server's range
// and model), what is refused, and the framing under hostile input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rotctld/protocol.h"

using rotctld::Position;
using rotctld::Request;
using rotctld::Session;
using Kind = Request::Kind;

namespace {

const Position kAt{123.456, 0.0};

struct Row {
    const char* sent;
    const char* answer;
    std::vector<Kind> requests{};
};

std::string Feed(Session& session, const std::string& bytes, std::vector<Request>& requests,
                 const Position& at = kAt) {
    return session.Feed(bytes, at, requests);
}

// Each row on a connection of its own (held: while the window holds turns): its answer, its
// requests, and the connection still open.
void ExpectRows(const std::vector<Row>& rows, bool held = false) {
    for (const Row& row : rows) {
        Session session;
        session.SetHeld(held);
        std::vector<Request> requests;
        EXPECT_EQ(Feed(session, row.sent, requests), row.answer) << row.sent;
        std::vector<Kind> kinds;
        for (const Request& r : requests) kinds.push_back(r.What);
        EXPECT_EQ(kinds, row.requests) << row.sent;
        EXPECT_FALSE(session.Closed()) << row.sent;
    }
}

TEST(RotctldProtocol, AnswersAsHamlibDoes) {
    const char* dumpState =
        "1\n2\nmin_az=0.000000\nmax_az=360.000000\nmin_el=0.000000\nmax_el=90.000000\n"
        "south_zero=0\nrot_type=AzEl\ndone\n";
    const char* labelled =
        "dump_state:\nrotctld Protocol Ver: 1\nRotor Model: 2\nMinimum Azimuth: 0.000000\n"
        "Maximum Azimuth: 360.000000\nMinimum Elevation: 0.000000\nMaximum Elevation: "
        "90.000000\nSouth Zero: 0\nrot_type=AzEl\ndone\nRPRT 0\n";
    const char* semicolons =
        "dump_state:;rotctld Protocol Ver: 1;Rotor Model: 2;Minimum Azimuth: 0.000000;"
        "Maximum Azimuth: 360.000000;Minimum Elevation: 0.000000;Maximum Elevation: 90.000000;"
        "South Zero: 0;rot_type=AzEl;done;RPRT 0\n";
    const std::vector<Row> rows{
        {"\\dump_state\n", dumpState},
        {"+\\dump_state\n", labelled},
        {";\\dump_state\n", semicolons},
        {"p\n", "123.46\n0.00\n"},
        {"\\get_pos\r\n", "123.46\n0.00\n"},
        {"+p\n", "get_pos:\nAzimuth: 123.46\nElevation: 0.00\nRPRT 0\n"},
        {";p\n", "get_pos:;Azimuth: 123.46;Elevation: 0.00;RPRT 0\n"},
        {"|p\n", "get_pos:|Azimuth: 123.46|Elevation: 0.00|RPRT 0\n"},
        {",p\n", "get_pos:,Azimuth: 123.46,Elevation: 0.00,RPRT 0\n"},
        {"P 100 10\n", "RPRT 0\n", {Kind::SetPosition}},
        {"\\set_pos 20 0\n", "RPRT 0\n", {Kind::SetPosition}},
        {"+P\t100\t10\n", "set_pos: 100 10\nRPRT 0\n", {Kind::SetPosition}},
        {"|P 100 10\n", "set_pos: 100 10|RPRT 0\n", {Kind::SetPosition}},
        {"S\n", "RPRT 0\n", {Kind::Stop}},
        {"+\\stop\n", "stop:\nRPRT 0\n", {Kind::Stop}},
        {"K\n", "RPRT 0\n", {Kind::Park}},
        {";\\park\n", "park:;RPRT 0\n", {Kind::Park}},
        {"M 16 50\n", "RPRT 0\n", {Kind::Move}},
        {"+\\move 2 5\n", "move: 2 5\nRPRT 0\n", {Kind::Move}},
        {"_\n", "qth rotator window\n"},
        {"+\\get_info\n", "get_info:\nInfo: qth rotator window\nRPRT 0\n"},
        // Several commands on one line, each with its own prefix, as Hamlib reads them.
        {"pp\n", "123.46\n0.00\n123.46\n0.00\n"},
        {"+pP 10 0\n",
         "get_pos:\nAzimuth: 123.46\nElevation: 0.00\nRPRT 0\nRPRT 0\n",
         {Kind::SetPosition}},
        {"  P  30   0  \n", "RPRT 0\n", {Kind::SetPosition}},
        // CQRLOG sends empty lines between its commands.
        {"\n\r\n \t\n", ""},
        // The range's ends are in it.
        {"P 0 0\nP 360 90\n", "RPRT 0\nRPRT 0\n", {Kind::SetPosition, Kind::SetPosition}},
    };
    ExpectRows(rows);
}

TEST(RotctldProtocol, CarriesTheFigures) {
    Session session;
    std::vector<Request> requests;
    Feed(session, "P 359.5 45.25\n\\move 8 -1\n", requests);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_DOUBLE_EQ(requests[0].Azimuth, 359.5);
    EXPECT_DOUBLE_EQ(requests[0].Elevation, 45.25);
    EXPECT_EQ(requests[1].Way, rotctld::Direction::Left);
    EXPECT_EQ(requests[1].Speed, -1);
}

TEST(RotctldProtocol, RefusesWithHamlibsCodes) {
    const std::vector<Row> rows{
        // Outside the announced range, or not a finite number: RIG_EINVAL, nothing turns.
        {"P 360.01 0\n", "RPRT -1\n"},
        {"P -0.5 0\n", "RPRT -1\n"},
        {"P 100 91\n", "RPRT -1\n"},
        {"P 100 -1\n", "RPRT -1\n"},
        {"P nan 0\n", "RPRT -1\n"},
        {"P 100 NaN\n", "RPRT -1\n"},
        {"P inf 0\n", "RPRT -1\n"},
        {"P 1e400 0\n", "RPRT -1\n"},
        {"P 100,5 0\n", "RPRT -1\n"},
        {"P abc 0\n", "RPRT -1\n"},
        {"P 10\n", "RPRT -1\n"},
        {"+P 1000 0\n", "set_pos: 1000 0\nRPRT -1\n"},
        {"M 3 50\n", "RPRT -1\n"},
        {"M 16\n", "RPRT -1\n"},
        // Unknown commands: RIG_ENIMPL, and the rest of the line is not read.
        {"x p\n", "RPRT -4\n"},
        {"\\get_status\n", "RPRT -4\n"},
        {"\\\n", "RPRT -4\n"},
    };
    for (const Row& row : rows) {
        Session session;
        std::vector<Request> requests;
        EXPECT_EQ(Feed(session, row.sent, requests), row.answer) << row.sent;
        EXPECT_TRUE(requests.empty()) << row.sent;
    }
    // Binary bytes (a NUL first) are an unknown command, answered once for the line.
    Session session;
    std::vector<Request> requests;
    EXPECT_EQ(Feed(session, std::string("\0\xff\x80p\n", 5), requests), "RPRT -4\n");
    // Before the rotator has been read there is no position to tell.
    EXPECT_EQ(Feed(session, "p\n+p\n", requests, Position{}), "RPRT -6\nget_pos:\nRPRT -6\n");
}

// While the window follows the moon or the sun, a turn is answered as Hamlib's rejected command,
// not as done, and still passed on for the window to note; a stop and the readings go as ever.
TEST(RotctldProtocol, HeldTurnsAreAnsweredAsRejected) {
    const std::vector<Row> rows{
        {"P 100 10\n", "RPRT -9\n", {Kind::SetPosition}},
        {"+P 100 10\n", "set_pos: 100 10\nRPRT -9\n", {Kind::SetPosition}},
        {"K\n", "RPRT -9\n", {Kind::Park}},
        {"M 16 50\n", "RPRT -9\n", {Kind::Move}},
        {"S\n", "RPRT 0\n", {Kind::Stop}},
        {"p\n", "123.46\n0.00\n"},
        {"P 400 0\n", "RPRT -1\n"},
    };
    ExpectRows(rows, true);
    Session session;
    std::vector<Request> requests;
    session.SetHeld(true);
    EXPECT_EQ(Feed(session, "P 10 0\n", requests), "RPRT -9\n");
    session.SetHeld(false);
    EXPECT_EQ(Feed(session, "P 10 0\n", requests), "RPRT 0\n");
}

TEST(RotctldProtocol, QuitEndsTheConnection) {
    for (const char* quit : {"q\n", "Q\n", "\\quit\n"}) {
        Session session;
        std::vector<Request> requests;
        EXPECT_EQ(Feed(session, std::string("p\n") + quit + "P 10 0\np\n", requests),
                  "123.46\n0.00\n")
            << quit;
        EXPECT_TRUE(session.Closed());
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(Feed(session, "p\n", requests), "");
    }
}

TEST(RotctldProtocol, FramesLinesHoweverTheyArrive) {
    const std::string stream = "+\\dump_state\nP 10 0\n\np\n;S\n";
    Session whole;
    std::vector<Request> wholeRequests;
    const std::string expected = Feed(whole, stream, wholeRequests);
    Session bytewise;
    std::vector<Request> bytewiseRequests;
    std::string got;
    for (char c : stream) got += Feed(bytewise, std::string(1, c), bytewiseRequests);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(bytewiseRequests.size(), wholeRequests.size());
}

TEST(RotctldProtocol, ALineOverTheBoundClosesTheConnection) {
    {
        // At the bound: still a line.
        Session session;
        std::vector<Request> requests;
        const std::string line = "p" + std::string(rotctld::kMaxLine - 1, ' ') + "\n";
        EXPECT_EQ(Feed(session, line, requests), "123.46\n0.00\n");
        EXPECT_FALSE(session.Closed());
    }
    {
        // One byte over, arriving in pieces without a newline (a 1 MB line): nothing is answered
        // and the connection is closed as soon as the bound is passed.
        Session session;
        std::vector<Request> requests;
        const std::string piece(1000, 'P');
        EXPECT_EQ(Feed(session, "p\n" + piece, requests), "123.46\n0.00\n");
        EXPECT_FALSE(session.Closed());
        EXPECT_EQ(Feed(session, piece + "\n", requests), "");
        EXPECT_TRUE(session.Closed());
        EXPECT_EQ(Feed(session, "p\n", requests), "");
        EXPECT_TRUE(requests.empty());
    }
}

TEST(RotctldProtocol, DumpCapsNamesTheRangeAndEndsWithAReport) {
    Session session;
    std::vector<Request> requests;
    const std::string caps = Feed(session, "1\n", requests);
    EXPECT_NE(caps.find("Min Azimuth:\t\t0.00\nMax Azimuth:\t\t360.00\n"), std::string::npos);
    EXPECT_NE(caps.find("Can set Position:\tY\n"), std::string::npos);
    EXPECT_TRUE(caps.ends_with("\nRPRT 0\n")) << caps;
    EXPECT_EQ(Feed(session, "+\\dump_caps\n", requests), "dump_caps:\n" + caps);
}

}  // namespace
