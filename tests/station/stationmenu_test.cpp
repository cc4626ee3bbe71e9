// The station controller alone, without a window: datagrams over loopback go in, and what it
// asks the window to calculate, turn, stop and show comes out of its signals. The window's own
// side of the same flows is stationwindow_test.cpp.
#include <gtest/gtest.h>

#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <QWidget>

#include "engine/pathfigures.h"
#include "mainwindow/stationmenu.h"
#include "station/stationserver.h"
#include "tests/qstringprint.h"
#include "tests/station/wsjtxdatagram.h"
#include "tests/tablerows.h"

namespace {

using tablerows::PrintTo;

constexpr int kBoundMs = 20000;
constexpr char kHome[] = "JO43VX";

enum class Port { Wsjtx, Pst, N1mm };

struct StationCase {
    const char* name;
    Port port;
    QByteArray datagram;
    bool following;  // "Nachführen" on: the calculation turns, the controller does not again
    // What the window's calculation gives back.
    bool pathOk;
    const char* fault;
    const char* calculationNote;
    // What the controller asks for.
    QStringList calculated;
    QString note;
    std::vector<double> turns;
    bool stop;
    int told;  // TurnSent: every logger's turn handed on, also one the calculation made
};

QByteArray Status(const std::string& call, const std::string& grid) {
    const std::vector<std::byte> bytes = wsjtxtest::Status(call, grid, 3);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

double BearingTo(const char* target) {
    return static_cast<double>(
        qthber::CalculatePathFigures(kHome, target, qthber::AcceptedForms::AnyLocatorLength)
            .Path.BearingDeg);
}

class StationController : public testing::TestWithParam<StationCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(configFolder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder.path());
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
        store.setValue("Station/FollowWsjtx", true);
        store.setValue("Station/WsjtxPort", 0);
        store.setValue("Station/RotorServer", true);
        store.setValue("Station/PstPort", 0);
        store.setValue("Station/N1mmPort", 0);
        store.setValue("Station/N1mmReports", false);
        store.sync();
    }

    QTemporaryDir configFolder;
};

TEST_P(StationController, AsksTheWindowOnlyBySignals) {
    const StationCase& c = GetParam();
    QWidget window;
    QMenu rotorMenu;
    StationMenu menu(&rotorMenu, &window);
    menu.SetHomeText(kHome);
    menu.SetFollowing(c.following);

    // The window's part, as qthunit.cpp wires it: the strip keeps the last note.
    QString strip;
    QStringList calculated;
    std::vector<double> turns;
    bool stop = false;
    QObject::connect(&menu, &StationMenu::NoteChanged, [&](const QString& t) { strip = t; });
    QObject::connect(&menu, &StationMenu::TurnRequested, [&](double b) { turns.push_back(b); });
    QObject::connect(&menu, &StationMenu::StopRequested, [&] { stop = true; });
    QObject::connect(&menu, &StationMenu::CalculateRequested, [&](const QString& target) {
        calculated << target;
        StationCalculation result{c.fault, c.pathOk, strip, c.calculationNote};
        strip = result.Note;
        menu.Calculated(result);
    });
    QSignalSpy sent(&menu, &StationMenu::TurnSent);

    StationServer* server = menu.Server();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->WsjtxPort() && server->PstPort(); }, kBoundMs))
        << menu.ListenerFault().toStdString();
    const int port = c.port == Port::Wsjtx ? server->WsjtxPort()
                     : c.port == Port::Pst ? server->PstPort()
                                           : server->N1mmPort();
    QUdpSocket sender;
    ASSERT_EQ(sender.writeDatagram(c.datagram, QHostAddress::LocalHost, quint16(port)),
              c.datagram.size());

    const bool arrived = QTest::qWaitFor(
        [&] {
            return strip == c.note && calculated == c.calculated &&
                   turns.size() == c.turns.size() && stop == c.stop;
        },
        kBoundMs);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(strip, c.note);
    EXPECT_EQ(calculated, c.calculated);
    ASSERT_EQ(turns.size(), c.turns.size());
    for (std::size_t i = 0; i < turns.size(); ++i) EXPECT_NEAR(turns[i], c.turns[i], 1e-9);
    EXPECT_EQ(stop, c.stop);
    EXPECT_EQ(sent.size(), c.told);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Datagrams, StationController, testing::Values(
    StationCase{"PstAzimuthTurnsWithoutCalculating", Port::Pst, "<PST><AZIMUTH>30</AZIMUTH></PST>",
                false, true, "", "", {}, "PstRotator: 30.0°", {30.0}, false, 1},
    StationCase{"PstStopOnlyStops", Port::Pst, "<PST><STOP>1</STOP></PST>",
                false, true, "", "", {}, "PstRotator: Stopp", {}, true, 0},
    // A locator is calculated, the logger's note stays over the calculation's, and the rotator
    // turns to the locator's bearing from home.
    StationCase{"PstLocatorCalculatesAndTurns", Port::Pst, "<PST><QRA>JN79</QRA></PST>",
                false, true, "", "OK1: Czech Republic", {"JN79"}, "PstRotator: JN79",
                {BearingTo("JN79")}, false, 1},
    StationCase{"FollowingTheCalculationHasTurnedAlready", Port::Pst, "<PST><QRA>JN79</QRA></PST>",
                true, true, "", "", {"JN79"}, "PstRotator: JN79", {}, false, 1},
    StationCase{"NoPathNoTurn", Port::Pst, "<PST><QRA>JN79</QRA></PST>",
                false, false, "", "", {"JN79"}, "PstRotator: JN79", {}, false, 0},
    StationCase{"N1mmGoaziForThisRotor", Port::N1mm,
                "<N1MMRotor><rotor>qth</rotor><goazi>55.0</goazi></N1MMRotor>",
                false, true, "", "", {}, "N1MM+: 55.0°", {55.0}, false, 1},
    // WSJT-X names targets: calculated, never turned by the controller itself.
    StationCase{"WsjtxGridIsCalculated", Port::Wsjtx, Status("DL1ABC", "JO62"),
                false, true, "", "", {"JO62"}, "WSJT-X: DL1ABC JO62", {}, false, 0},
    StationCase{"WsjtxFaultFollowsTheSource", Port::Wsjtx, Status("G4ABC", "IO91"),
                false, true, "Stream-Write-Fehler", "", {"IO91"},
                "WSJT-X: G4ABC IO91: Stream-Write-Fehler", {}, false, 0},
    StationCase{"WsjtxCallNamesItsEntityOnce", Port::Wsjtx, Status("W1AW/KH6", ""),
                false, true, "", "W1AW/KH6: Hawaii (KH6), CQ 31, ITU 61, OC", {"W1AW/KH6"},
                "WSJT-X: W1AW/KH6 – Hawaii (KH6), CQ 31, ITU 61, OC", {}, false, 0}),
    tablerows::RowName<StationCase>);
// clang-format on

}  // namespace
