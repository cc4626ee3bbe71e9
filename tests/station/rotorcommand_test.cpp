// The PstRotator and N1MM+ forms: each command, the malformed ones, and the answers written.
#include <gtest/gtest.h>

#include "station/rotorcommand.h"
#include "station/turngate.h"

using namespace station;
using Kind = RotorCommand::Kind;
using namespace std::chrono_literals;

namespace {

struct Expect {
    const char* datagram;
    Kind kind;
    double azimuth = 0.0;
    const char* locator = "";
};

void Check(const RotorCommand& got, const Expect& want) {
    EXPECT_EQ(got.What, want.kind) << want.datagram;
    EXPECT_DOUBLE_EQ(got.Azimuth, want.azimuth) << want.datagram;
    EXPECT_EQ(got.Locator, want.locator) << want.datagram;
}

TEST(PstRotator, Commands) {
    for (const Expect& e : std::vector<Expect>{
             {"<PST><AZIMUTH>123</AZIMUTH></PST>", Kind::Turn, 123.0},
             {"<PST><AZIMUTH>85.5</AZIMUTH><ELEVATION>30</ELEVATION></PST>", Kind::Turn, 85.5},
             {" <pst>\r\n <Azimuth> -45 </Azimuth>\n</pst>\r\n", Kind::Turn, -45.0},
             {"<PST><AZIMUTH>+400</AZIMUTH></PST>", Kind::Turn, 400.0},
             {"<PST><QRA>JO62QM</QRA></PST>", Kind::Locator, 0.0, "JO62QM"},
             {"<PST><QRA>jo62</QRA></PST>", Kind::Locator, 0.0, "jo62"},
             {"<PST><STOP>1</STOP></PST>", Kind::Stop},
             {"<PST><PARK>1</PARK></PST>", Kind::Park},
             {"<PST>AZ?</PST>", Kind::Query},
             {"AZ?", Kind::Query},
             {"az?\r\n", Kind::Query},
             {"<PST>EL?</PST>", Kind::Ignored},
             {"<PST><ELEVATION>10</ELEVATION></PST>", Kind::Ignored},
         })
        Check(ParsePstRotator(e.datagram), e);
}

TEST(PstRotator, MalformedIsNeverACommand) {
    for (const char* datagram : {"",
                                 "<PST></PST>",
                                 "<PST><AZIMUTH></AZIMUTH></PST>",
                                 "<PST><AZIMUTH>12a</AZIMUTH></PST>",
                                 "<PST><AZIMUTH>nan</AZIMUTH></PST>",
                                 "<PST><AZIMUTH>+-1</AZIMUTH></PST>",  // two signs
                                 "<PST><AZIMUTH>inf</AZIMUTH></PST>",
                                 "<PST><AZIMUTH>1e3</AZIMUTH></PST>",
                                 "<PST><AZIMUTH>721</AZIMUTH></PST>",
                                 "<PST><AZIMUTH>123</AZIMUTH>",  // unclosed
                                 "<PST><AZIMUTH>123</PST>",
                                 "<PST><AZIMUTH>1</AZIMUTH><AZIMUTH>2</AZIMUTH></PST>",
                                 "<PST><AZIMUTH>1</AZIMUTH><STOP>1</STOP></PST>",
                                 "<PST><QRA>JO62Q</QRA></PST>",
                                 "<PST><QRA>ZZ99</QRA></PST>",
                                 "<PST><TRACK>1</TRACK></PST>",
                                 "<PST><AZIMUTH>1</AZIMUTH></PST>trailing",
                                 "<PST><AZIMUTH>1</AZIMUTH></PST><PST>",
                                 "<N1MMRotor><goazi>1</goazi></N1MMRotor>",
                                 "<>1</>",
                                 "<PST",
                                 "AZ? AZ?"})
        EXPECT_EQ(ParsePstRotator(datagram).What, Kind::Malformed) << datagram;
    const std::string oversized =
        "<PST><AZIMUTH>1</AZIMUTH>" + std::string(kMaxRotorDatagram, ' ') + "</PST>";
    EXPECT_EQ(ParsePstRotator(oversized).What, Kind::Malformed);
}

TEST(N1mmRotor, Commands) {
    for (const Expect& e : std::vector<Expect>{
             {"<N1MMRotor><rotor>qth</rotor><goazi>55.0</goazi><offset>0.0</offset>"
              "<bidirectional>0</bidirectional><freqband>14</freqband></N1MMRotor>",
              Kind::Turn, 55.0},
             {"<?xml?>", Kind::Malformed},
             {"<N1MMRotor>\r\n  <rotor>QTH</rotor>\r\n  <goazi>270.5</goazi>\r\n</N1MMRotor>",
              Kind::Turn, 270.5},
             {"<N1MMRotor><goazi>10</goazi></N1MMRotor>", Kind::Turn, 10.0},  // no name: any
             {"<N1MMRotor><rotor>Yagi40</rotor><goazi>55</goazi></N1MMRotor>", Kind::Ignored},
             {"<N1MMRotor><stop>qth</stop></N1MMRotor>", Kind::Stop},
             {"<N1MMRotor><stop><rotor>qth</rotor><freqband>21.0</freqband></stop></N1MMRotor>",
              Kind::Stop},
             {"<N1MMRotor><stop><rotor>Yagi40</rotor></stop></N1MMRotor>", Kind::Ignored},
             {"<N1MMRotor><rotor>qth</rotor></N1MMRotor>", Kind::Malformed},
             {"<N1MMRotor><goazi>5</goazi><stop>qth</stop></N1MMRotor>", Kind::Malformed},
             {"<N1MMRotor><goazi>north</goazi></N1MMRotor>", Kind::Malformed},
             {"<N1MMRotor><goazi>5</goazi><elevation>5</elevation></N1MMRotor>", Kind::Malformed},
             {"<PST><AZIMUTH>1</AZIMUTH></PST>", Kind::Malformed},
         })
        Check(ParseN1mmRotor(e.datagram, "qth"), e);
}

TEST(RotorAnswers, AzimuthReplyAndPositionReport) {
    struct Case {
        double bearing;
        const char* reply;
        const char* report;
    };
    for (const Case& c : std::vector<Case>{{123.44, "AZ:123.4\r", "qth @ 1234"},
                                           {0.0, "AZ:0.0\r", "qth @ 0"},
                                           {359.96, "AZ:0.0\r", "qth @ 0"},
                                           {-69.2, "AZ:290.8\r", "qth @ 2908"},
                                           {405.0, "AZ:45.0\r", "qth @ 450"},
                                           // A hair west of north rounds to -0: north, unsigned.
                                           {-0.01, "AZ:0.0\r", "qth @ 0"}}) {
        EXPECT_EQ(PstAzimuthReply(c.bearing), c.reply) << c.bearing;
        EXPECT_EQ(N1mmPositionReport("qth", c.bearing), c.report) << c.bearing;
    }
}

TEST(TurnGate, MergesNearHeadingsAndFloods) {
    TurnGate gate(1.0, 250ms);
    GateClock::time_point t{};
    ASSERT_TRUE(gate.Offer({100.0, {}}, t));
    // Within the deadband, also across north: merged.
    EXPECT_FALSE(gate.Offer({100.9, {}}, t + 1000ms));
    EXPECT_FALSE(gate.Due());
    ASSERT_TRUE(gate.Offer({359.6, {}}, t + 1000ms));
    EXPECT_FALSE(gate.Offer({0.4, {}}, t + 2000ms));

    // A flood within the interval: only the newest waits, and goes when due.
    t += 3000ms;
    ASSERT_TRUE(gate.Offer({10.0, {}}, t));
    for (int i = 1; i <= 20; ++i) EXPECT_FALSE(gate.Offer({10.0 + 5 * i, "JO62"}, t + i * 1ms));
    ASSERT_TRUE(gate.Due());
    EXPECT_EQ(*gate.Due(), t + 250ms);
    EXPECT_FALSE(gate.TakeDue(t + 249ms));
    const std::optional<GatedTurn> due = gate.TakeDue(t + 250ms);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->Heading, 110.0);
    EXPECT_EQ(due->Target, "JO62");
    EXPECT_FALSE(gate.Due());

    // Back near the heading sent while another waits: the waiting one is dropped.
    EXPECT_FALSE(gate.Offer({200.0, {}}, t + 300ms));
    EXPECT_FALSE(gate.Offer({110.5, {}}, t + 310ms));
    EXPECT_FALSE(gate.Due());

    // After a stop the same heading goes again.
    gate.Reset();
    EXPECT_TRUE(gate.Offer({110.0, {}}, t + 2000ms));
}

TEST(TurnGate, TheSameHeadingGoesAgainOnceTheRotatorGoesElsewhere) {
    TurnGate gate(1.0, 250ms);
    GateClock::time_point t{};
    ASSERT_TRUE(gate.Offer({100.0, {}}, t));
    // The rotator on its way there: a repeat is merged.
    gate.RotatorGoesTo(460.5);
    EXPECT_FALSE(gate.Offer({100.0, {}}, t + 1000ms));
    // Sent elsewhere by another source, or stopped: the repeat goes.
    for (const std::optional<double> elsewhere :
         {std::optional<double>(140.0), std::optional<double>()}) {
        gate.RotatorGoesTo(elsewhere);
        t += 1000ms;
        EXPECT_TRUE(gate.Offer({100.0, {}}, t));
    }
    // What waits is not dropped by it.
    EXPECT_FALSE(gate.Offer({200.0, {}}, t + 10ms));
    gate.RotatorGoesTo(std::nullopt);
    ASSERT_TRUE(gate.Due());
    const std::optional<GatedTurn> due = gate.TakeDue(t + 250ms);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->Heading, 200.0);
}

}  // namespace
