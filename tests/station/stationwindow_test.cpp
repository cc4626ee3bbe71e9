// The window with its station listeners over loopback, and a rotctld (Hamlib's dummy rotator)
// the test starts: WSJT-X Status datagrams built here name targets, PstRotator and N1MM+
// datagrams turn the rotator, malformed ones change nothing. Every wait is on a condition with
// a bound; "nothing happened" is shown by a later datagram's effect arriving first.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <tuple>

#include "callsign/countrysource.h"
#include "dialogs/stationdialog.h"
#include "engine/formatfixed.h"
#include "engine/pathfigures.h"
#include "mainwindow/commandline.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/spotlist.h"
#include "mainwindow/spotmenu.h"
#include "mainwindow/stationmenu.h"
#include "rotator/rotatorsettings.h"
#include "station/stationserver.h"
#include "tests/callsign/fixtureenvironment.h"
#include "tests/fullstorage.h"
#include "tests/rotator/freeport.h"
#include "tests/rotator/rotctld.h"
#include "tests/station/wsjtxdatagram.h"
#include "tests/window/settingswindow.h"

namespace {

// The whole test program reads the small country file.
[[maybe_unused]] ::testing::Environment* const kCountryFile =
    ::testing::AddGlobalTestEnvironment(new FixtureCountryFile);

constexpr int kBoundMs = 60000;  // the dummy turns 6 degrees a second; the machine may be busy
constexpr char kHome[] = "JO43VX";

QByteArray Bytes(const std::vector<std::byte>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The bearing qth.dat holds after a calculation from kHome.
QByteArray BearingFile(const char* target) {
    const qthber::PathFigures f =
        qthber::CalculatePathFigures(kHome, target, qthber::AcceptedForms::AnyLocatorLength);
    return QByteArray::fromStdString(qthber::FormatFixed4(f.Path.BearingDeg)) + "\r\n";
}

class StationWindow : public SettingsWindow {
protected:
    void SetUp() override {
        SettingsWindow::SetUp();
        ASSERT_TRUE(replies.bind(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(reports.bind(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(daemon.Start());
    }

    // A window whose listeners are on: WSJT-X on a port the system picks, the PstRotator port
    // just below the test's reply socket (answers go to the port above), N1MM+ on any port.
    void Open(bool follow, bool server) {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
        store.setValue("Station/FollowWsjtx", follow);
        store.setValue("Station/WsjtxPort", 0);
        store.setValue("Station/RotorServer", server);
        store.setValue("Station/PstPort", replies.localPort() - 1);
        store.setValue("Station/N1mmPort", 0);
        store.setValue("Station/N1mmReportPort", reports.localPort());
        store.sync();
        WriteFile("configqth.dat", QByteArray(kHome) + "\r\n");
        form = std::make_unique<TForm1>(infobox.get(), form2.get());
        const CommandLineResult parsed =
            ParseCommandLine({"qth", "--rotator-model", "2", "--rotator-device", daemon.Device()});
        ASSERT_FALSE(parsed.ExitCode);
        form->Rotor1->UseForThisRun(parsed.Options);
        Start();
        // The listeners open once the event loop runs.
        StationServer* s = form->Station1->Server();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (!follow || s->WsjtxPort()) && (!server || s->PstPort()); }, kBoundMs))
            << form->Station1->ListenerFault().toStdString();
        targets = std::make_unique<QSignalSpy>(form->Edit2, &QLineEdit::textChanged);
    }

    void Send(const QByteArray& datagram, int port) {
        ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, quint16(port)),
                  datagram.size());
    }
    void Wsjtx(const std::optional<std::string>& call, const std::optional<std::string>& grid,
               std::uint32_t schema = 3) {
        Send(Bytes(wsjtxtest::Status(call, grid, schema)), form->Station1->Server()->WsjtxPort());
    }
    void Pst(const QByteArray& datagram) { Send(datagram, form->Station1->Server()->PstPort()); }
    void N1mm(const QByteArray& datagram) { Send(datagram, form->Station1->Server()->N1mmPort()); }

    // Every text the target field has held since the window opened.
    QStringList Targets() const {
        QStringList texts;
        for (const QList<QVariant>& call : *targets) texts << call.at(0).toString();
        return texts;
    }
    ::testing::AssertionResult Until(const std::function<bool()>& done, const char* what) {
        if (QTest::qWaitFor(done, kBoundMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << "; target field held " << Targets().join(", ").toStdString()
               << "; strip note \"" << Note().toStdString() << "\", rotator \""
               << form->Strip->RotatorState().toStdString() << '"';
    }
    QString Note() const { return form->Strip->TargetNote(); }
    QByteArray Reply(QUdpSocket& socket) {
        if (!QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, kBoundMs)) return {};
        return socket.receiveDatagram().data();
    }

    Rotctld daemon;
    QUdpSocket sender;
    QUdpSocket replies;
    QUdpSocket reports;
    std::unique_ptr<QSignalSpy> targets;
};

TEST_F(StationWindow, WsjtxGridsAndSettledCallsBecomeTargets) {
    Open(true, false);
    // Schema 2, a call with its grid: at once, and the rotator turns ("Nachführen" is on).
    Wsjtx("DL1ABC", "JO62", 2);
    ASSERT_TRUE(Until([&] { return ReadFile("qth.dat") == BearingFile("JO62"); }, "JO62"));
    EXPECT_EQ(form->Edit2->text(), "JO62");
    EXPECT_EQ(Note(), "WSJT-X: DL1ABC JO62");
    const QString jo62 = QString::number(BearingFile("JO62").trimmed().toDouble(), 'f', 1) + "°";
    EXPECT_TRUE(Until([&] { return form->Strip->RotatorState().contains(jo62); },
                      "rotator turned to JO62"));

    // The same call and grid again, empty fields, and a malformed datagram: none of them is a
    // target, as the next grid arriving first to change the field shows.
    Wsjtx("DL1ABC", "JO62");
    Wsjtx("", std::nullopt);
    Send("\xad\xbc\xcb\xda garbage", form->Station1->Server()->WsjtxPort());
    Wsjtx("OK1XYZ", "jn79");
    ASSERT_TRUE(Until([&] { return form->Edit2->text() == "JN79"; }, "JN79"));
    EXPECT_EQ(Targets(), QStringList({"JO62", "JN79"}));
    EXPECT_EQ(ReadFile("qth.dat"), BearingFile("JN79"));
    EXPECT_EQ(form->Station1->Server()->Ignored(), 1);
    EXPECT_EQ(form->Strip->toolTip(), "Ignorierte Datagramme: 1");
    EXPECT_TRUE(form->Station1->IgnoredCount->isVisible());
    EXPECT_EQ(form->Station1->IgnoredCount->text(), "Ignorierte Datagramme: 1");

    // A call typed key by key, no grid: only the whole call, once it has settled. A call the
    // window cannot place (maritime mobile has no country) brings no notice and changes no
    // figure; the strip says why beside the source.
    for (const char* typed : {"W", "W1", "W1A", "W1AW", "W1AW/", "W1AW/M", "W1AW/MM"})
        Wsjtx(typed, "");
    ASSERT_TRUE(Until([&] { return Note().startsWith("WSJT-X: W1AW/MM – "); }, "settled call"));
    EXPECT_EQ(Targets(), QStringList({"JO62", "JN79", "W1AW/MM"}));
    EXPECT_EQ(ReadFile("qth.dat"), BearingFile("JN79"));
    EXPECT_FALSE(infobox->isVisible());

    // A flood of ever new grids: the first at once, the rest merged into the newest.
    const qsizetype before = targets->size();
    for (int i = 0; i < 40; ++i) Wsjtx("", i % 2 ? "JO60" : "JO50");
    Wsjtx("", "JO70");
    ASSERT_TRUE(Until([&] { return form->Edit2->text() == "JO70"; }, "flood ends at JO70"));
    EXPECT_LE(targets->size() - before, 1 + 5);
    EXPECT_EQ(ReadFile("qth.dat"), BearingFile("JO70"));

    // A bearing file that cannot be written: said under the map, never in an error box.
    ASSERT_TRUE(QFile::remove("qth.dat"));
    ASSERT_TRUE(QDir().mkdir("qth.dat"));
    Wsjtx("G4ABC", "IO91");
    ASSERT_TRUE(Until([&] { return Note().startsWith("WSJT-X: G4ABC IO91: "); }, "write fault"));
    EXPECT_EQ(form->Label3->text(), BearingFile("IO91").trimmed());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// WSJT-X's DX call is a callsign whatever it reads as: DA70XX is also a locator, DL50ABC has a
// locator's shape. Both are German calls of the small country file.
TEST_F(StationWindow, WsjtxCallsAreCallsignsWhateverTheyReadAs) {
    Open(true, false);
    for (const char* call : {"DA70XX", "DL50ABC"}) {
        Wsjtx(call, "");
        const QString note =
            QStringLiteral("WSJT-X: %1 – Fed. Rep. of Germany (DL), CQ 14, ITU 28, EU").arg(call);
        ASSERT_TRUE(Until([&] { return Note() == note; }, call));
        EXPECT_EQ(ReadFile("qth.dat"), BearingFile("+10.00/+51.00")) << call;
    }
    EXPECT_FALSE(infobox->isVisible());
}

TEST_F(StationWindow, LoggersTurnTheRotatorAndAreAnswered) {
    Open(false, true);
    ASSERT_TRUE(Until([&] { return form->Strip->RotatorState().startsWith("Rotor 0.0°"); },
                      "rotator read"));
    // AZ? answered to the sender at the listening port + 1; N1MM+ told the position.
    Pst("<PST>AZ?</PST>");
    EXPECT_EQ(Reply(replies), "AZ:0.0\r");
    EXPECT_EQ(Reply(reports), "qth @ 0");

    QSignalSpy turns(form->Station1, &StationMenu::TurnSent);
    Pst("<PST><AZIMUTH>30</AZIMUTH></PST>");
    ASSERT_TRUE(Until([&] { return std::abs(daemon.Azimuth() - 30.0) < 0.01; }, "turned to 30"));
    EXPECT_EQ(Note(), "PstRotator: 30.0°");
    EXPECT_TRUE(Until([&] { return form->Strip->RotatorState().startsWith("Rotor 30.0°"); },
                      "rotator read at 30"));
    Pst("AZ?");
    EXPECT_EQ(Reply(replies), "AZ:30.0\r");

    // A flood: the first goes, the rest merge into the newest; the rotator ends at the last.
    for (int heading = 40; heading <= 90; ++heading)
        Pst(QByteArray("<PST><AZIMUTH>") + QByteArray::number(heading) + "</AZIMUTH></PST>");
    ASSERT_TRUE(Until([&] { return !turns.isEmpty() && turns.last().at(0).toDouble() == 90.0; },
                      "flood ends at 90"));
    EXPECT_LE(turns.size(), 1 + 5);

    // A locator: the window calculates it (figures, qth.dat) and turns.
    Pst("<PST><QRA>JN79</QRA></PST>");
    ASSERT_TRUE(Until([&] { return form->Edit2->text() == "JN79"; }, "QRA"));
    EXPECT_EQ(ReadFile("qth.dat"), BearingFile("JN79"));
    EXPECT_EQ(Note(), "PstRotator: JN79");

    // Malformed, oversized, then stop: the stop arrives, nothing else moved.
    const qsizetype sent = turns.size();
    Pst("<PST><AZIMUTH>abc</AZIMUTH></PST>");
    N1mm("<N1MMRotor><goazi>1e9</goazi></N1MMRotor>");
    Pst("<PST><AZIMUTH>200</AZIMUTH>" + QByteArray(600, ' ') + "</PST>");
    Pst("<PST><STOP>1</STOP></PST>");
    ASSERT_TRUE(Until([&] { return Note() == "PstRotator: Stopp"; }, "stop"));
    EXPECT_EQ(form->Station1->Server()->Ignored(), 3);
    EXPECT_EQ(turns.size(), sent);
    EXPECT_EQ(form->Edit2->text(), "JN79");

    // N1MM+: goazi for this rotor turns; another rotor's name is passed over.
    N1mm("<N1MMRotor><rotor>Yagi40</rotor><goazi>300</goazi></N1MMRotor>");
    N1mm(
        "<N1MMRotor><rotor>qth</rotor><goazi>55.0</goazi><offset>0.0</offset>"
        "<bidirectional>0</bidirectional><freqband>14</freqband></N1MMRotor>");
    ASSERT_TRUE(Until([&] { return turns.last().at(0).toDouble() == 55.0; }, "N1MM+ 55"));
    EXPECT_EQ(Note(), "N1MM+: 55.0°");

    // A locator within a degree of the heading the rotator has: no new command, but calculated.
    Pst("<PST><QRA>JN79</QRA></PST>");
    ASSERT_TRUE(Until([&] { return form->Edit2->text() == "JN79"; }, "QRA again"));
    Pst("<PST><QRA>JN79LL</QRA></PST>");
    ASSERT_TRUE(Until([&] { return form->Edit2->text() == "JN79LL"; }, "a close QRA"));
    EXPECT_EQ(ReadFile("qth.dat"), BearingFile("JN79LL"));
    EXPECT_EQ(Note(), "PstRotator: JN79LL");
    EXPECT_TRUE(errors.isEmpty());
}

// The gate merges a logger's heading into the one it sent last only while the rotator still goes
// there: once another source has turned it, or the menu has stopped it, the same heading turns
// it again.
TEST_F(StationWindow, ALoggersRepeatTurnsAgainOnceTheRotatorWasTurnedElsewhere) {
    Open(false, true);
    const auto at = [&](double heading) {
        return [&, heading] { return std::abs(daemon.Azimuth() - heading) < 0.01; };
    };
    Pst("<PST><AZIMUTH>30</AZIMUTH></PST>");
    ASSERT_TRUE(Until(at(30), "turned to 30"));
    // A preset, the rotctld server or a calculation turns it on.
    form->Rotor1->TurnToHeading(40);
    ASSERT_TRUE(Until(at(40), "turned on to 40"));
    Pst("<PST><AZIMUTH>30</AZIMUTH></PST>");
    ASSERT_TRUE(Until(at(30), "back to 30"));

    Pst("<PST><AZIMUTH>60</AZIMUTH></PST>");
    ASSERT_TRUE(Until([&] { return daemon.Azimuth() > 35; }, "on the way to 60"));
    form->Rotor1->Stop->trigger();
    ASSERT_TRUE(Until([&] { return !form->Strip->RotatorState().contains("->"); }, "stopped"));
    Pst("<PST><AZIMUTH>60</AZIMUTH></PST>");
    EXPECT_TRUE(Until(at(60), "on to 60 after the stop"));
}

// A program flooding a listener's port for as long as it sends: the window goes on answering,
// reading the datagrams in turns with everything else.
TEST_F(StationWindow, AFloodOfDatagramsNeverHoldsTheWindow) {
    Open(true, true);
    StationServer* server = form->Station1->Server();
    QList<QByteArray> wsjtx, pst, n1mm;
    for (int i = 0; i < 1000; ++i) {
        const std::string call = std::string("K") + char('0' + i % 10) + char('A' + i / 10 % 26) +
                                 char('A' + i / 260 % 26) + "A";
        wsjtx << Bytes(wsjtxtest::Decode("CQ " + call + " FN42"));
        const QByteArray heading = QByteArray::number(i % 360);
        pst << "<PST><AZIMUTH>" + heading + "</AZIMUTH></PST>";
        n1mm << "<N1MMRotor><rotor>qth</rotor><goazi>" + heading + "</goazi></N1MMRotor>";
    }
    for (const auto& [name, port, datagrams] : {std::tuple("WSJT-X", server->WsjtxPort(), wsjtx),
                                                std::tuple("PstRotator", server->PstPort(), pst),
                                                std::tuple("N1MM+", server->N1mmPort(), n1mm)}) {
        std::atomic<bool> stop = false, done = false;
        // Datagrams as fast as loopback takes them until the window has been seen to go on, a
        // bounded count and time.
        std::thread flood([&, port = port, &datagrams = datagrams] {
            const int fd = socket(AF_INET, SOCK_DGRAM, 0);
            const sockaddr_in to = testport::Loopback(port);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (int i = 0; i < 4000000 && !stop && std::chrono::steady_clock::now() < end; ++i) {
                const QByteArray& d = datagrams[i % datagrams.size()];
                sendto(fd, d.constData(), std::size_t(d.size()), 0,
                       reinterpret_cast<const sockaddr*>(&to), sizeof to);
            }
            close(fd);
            done = true;
        });
        // Ticks of a timer while the flood goes on: a window held by the reading has none.
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ticks += done ? 0 : 1; });
        tick.start(5);
        // Whichever comes first: the ticks say which.
        static_cast<void>(QTest::qWaitFor([&] { return ticks >= 20 || done; }, kBoundMs));
        stop = true;
        flood.join();
        EXPECT_GE(ticks, 20) << name << ": the window stood still while the datagrams came";
    }
    EXPECT_GT(form->Spots1->Model()->rowCount(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// On a full disk nothing is saved, and each setting the user changed says so where it was changed:
// the menu's toggles under the map, the dialog in itself, which stays open.
TEST_F(StationWindow, SavesThatFailAreSaidWhereTheUserActed) {
    const FullTmpfs disk(QFile::encodeName(configFolder.path()).toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Why();
    Open(false, false);
    const QString ini = rotator::RotatorSettingsFile();
    const QByteArray before = ReadFile(ini);
    ASSERT_FALSE(before.isEmpty());
    disk.Fill();
    const QString failed = "Nicht gespeichert: " + ini + " kann nicht geschrieben werden";
    for (QAction* toggle :
         {form->Station1->FollowWsjtx, form->Station1->RotorServer, form->Rotor1->Follow}) {
        form->Strip->SetTargetNote({});
        toggle->trigger();
        EXPECT_EQ(Note(), failed) << toggle->objectName().toStdString();
    }
    form->Station1->Settings->trigger();
    StationDialog* dialog = form->Station1->Dialog;
    ASSERT_TRUE(dialog);
    dialog->RotorName->setText("mast9");
    dialog->Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Problem->text(), failed);
    EXPECT_EQ(ReadFile(ini), before);
    dialog->reject();
}

// Every port taken by another program: each is said, and no entry is ticked that nothing backs.
TEST_F(StationWindow, EveryListenerThatFailedIsSaidAndTheMenuShowsWhatListens) {
    QUdpSocket taken[3];
    for (QUdpSocket& socket : taken)
        ASSERT_TRUE(socket.bind(QHostAddress::LocalHost, 0, QUdpSocket::DontShareAddress));
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
        store.setValue("Station/FollowWsjtx", true);
        store.setValue("Station/WsjtxPort", taken[0].localPort());
        store.setValue("Station/RotorServer", true);
        store.setValue("Station/PstPort", taken[1].localPort());
        store.setValue("Station/N1mmPort", taken[2].localPort());
    }
    WriteFile("configqth.dat", QByteArray(kHome) + "\r\n");
    form = std::make_unique<TForm1>(infobox.get(), form2.get());
    Start();
    ASSERT_TRUE(Until([&] { return !form->Station1->ListenerFault().isEmpty(); }, "faults"));
    const QString note = Note();
    for (const QString& where :
         {QStringLiteral("WSJT-X 127.0.0.1:%1: ").arg(taken[0].localPort()),
          QStringLiteral("PstRotator 127.0.0.1:%1: ").arg(taken[1].localPort()),
          QStringLiteral("N1MM+ 127.0.0.1:%1: ").arg(taken[2].localPort())})
        EXPECT_TRUE(note.contains(where)) << note.toStdString();
    EXPECT_FALSE(form->Station1->FollowWsjtx->isChecked());
    EXPECT_FALSE(form->Station1->RotorServer->isChecked());
}

// Ports in the file that are none: the default instead, and the strip names each setting.
TEST_F(StationWindow, PortsThatAreNoPortsFallBackAndAreSaid) {
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
        store.setValue("Station/WsjtxPort", "nan");
        store.setValue("Station/PstPort", "65535");  // answers would go to 65536
        store.setValue("Station/N1mmPort", "65537");
        store.setValue("Station/N1mmReportPort", "-1");
    }
    WriteFile("configqth.dat", QByteArray(kHome) + "\r\n");
    form = std::make_unique<TForm1>(infobox.get(), form2.get());
    Start();
    ASSERT_TRUE(Until([&] { return !Note().isEmpty(); }, "note"));
    EXPECT_EQ(Note(),
              "Nicht verwendet (kein Port): Station/WsjtxPort=nan, Station/PstPort=65535, "
              "Station/N1mmPort=65537, Station/N1mmReportPort=-1");
    const station::StationConfig& c = form->Station1->Server()->Config();
    EXPECT_EQ(c.WsjtxPort, 2237);
    EXPECT_EQ(c.PstPort, 12000);
    EXPECT_EQ(c.N1mmPort, 12040);
    EXPECT_EQ(c.N1mmReportPort, station::StationConfig{}.N1mmReportPort);
}

// <PARK> turns to the one park heading, the rotator's; the station settings' old key, here
// nonsense, is not a second one.
TEST_F(StationWindow, ParkTurnsToTheRotatorsParkHeading) {
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
        store.setValue("Rotor/Park", 45.0);
        store.setValue("Station/ParkHeading", "1e308");
    }
    Open(false, true);
    QSignalSpy turns(form->Station1, &StationMenu::TurnSent);
    Pst("<PST><PARK>1</PARK></PST>");
    ASSERT_TRUE(Until([&] { return !turns.isEmpty(); }, "parked"));
    EXPECT_EQ(turns.last().at(0).toDouble(), 45.0);
    EXPECT_TRUE(Until([&] { return std::abs(daemon.Azimuth() - 45.0) < 0.01; }, "turned to 45"));
}

TEST_F(StationWindow, SettingsDialogChecksAddressesAndKeepsTheListeners) {
    Open(false, false);
    const QList<QAction*> items = form->Rotor1->Menu->actions();
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ((QStringList{items[items.size() - 4]->text(), items[items.size() - 3]->text(),
                           items[items.size() - 2]->text(), items.last()->text()}),
              QStringList({"WSJT-X folgen", "Rotor-Server", "rotctld-Server", "Stationen…"}));
    EXPECT_FALSE(form->Station1->FollowWsjtx->isChecked());

    form->Station1->Settings->trigger();
    StationDialog* dialog = form->Station1->Dialog;
    ASSERT_TRUE(dialog);
    struct Case {
        const char* wsjtx;
        const char* group;
        const char* server;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"127.0.0.1", "", "127.0.0.1", true},
                                           {"localhost", "", "127.0.0.1", false},
                                           {"127.0.0.1", "10.0.0.1", "127.0.0.1", false},
                                           {"127.0.0.1", "239.255.0.1", "127.0.0.1", true},
                                           {"::1", "", "0.0.0.0", true},
                                           {"127.0.0.1", "", "", false}}) {
        dialog->WsjtxAddress->setText(c.wsjtx);
        dialog->WsjtxGroup->setText(c.group);
        dialog->ServerAddress->setText(c.server);
        EXPECT_EQ(dialog->Buttons->button(QDialogButtonBox::Ok)->isEnabled(), c.ok)
            << c.wsjtx << " " << c.group << " " << c.server;
    }

    QUdpSocket probe;  // a port free right now
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const int port = probe.localPort();
    probe.close();
    dialog->ServerAddress->setText("127.0.0.1");
    dialog->FollowWsjtx->setChecked(true);
    dialog->WsjtxPort->setValue(port);
    dialog->RotorName->setText("mast2");
    dialog->Buttons->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(Until([&] { return form->Station1->Server()->WsjtxPort() == port; }, "rebound"));
    EXPECT_TRUE(form->Station1->FollowWsjtx->isChecked());

    // Kept for the next start; a second window finds the port taken and says so under the map.
    auto second = std::make_unique<TForm1>(infobox.get(), form2.get());
    const QString taken = QStringLiteral("WSJT-X 127.0.0.1:%1: ").arg(port);
    ASSERT_TRUE(
        Until([&] { return second->Station1->ListenerFault().startsWith(taken); }, "port taken"));
    EXPECT_EQ(second->Strip->TargetNote(), second->Station1->ListenerFault());
    EXPECT_EQ(second->Station1->Server()->Config().RotorName, "mast2");
    // Asked for, but nothing listens.
    EXPECT_FALSE(second->Station1->FollowWsjtx->isChecked());
    EXPECT_TRUE(errors.isEmpty());
}

// The command line's --follow-wsjtx PORT holds for this run only: the dialog shows and saves the
// saved settings, and after OK the run's port stays in force.
TEST_F(StationWindow, OneRunOptionsAreNeverSavedByTheDialog) {
    Open(false, false);
    QUdpSocket probe;  // a port free right now
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const int port = probe.localPort();
    probe.close();
    const CommandLineResult run =
        ParseCommandLine({"qth", "--follow-wsjtx", QString::number(port)});
    ASSERT_FALSE(run.ExitCode);
    form->Station1->UseForThisRun(run.Options);
    ASSERT_TRUE(Until([&] { return form->Station1->Server()->WsjtxPort() == port; }, "run port"));

    form->Station1->Settings->trigger();
    StationDialog* dialog = form->Station1->Dialog;
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->FollowWsjtx->isChecked());
    EXPECT_NE(dialog->WsjtxPort->value(), port);
    dialog->RotorName->setText("mast3");
    dialog->Buttons->button(QDialogButtonBox::Ok)->click();

    const QSettings saved(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
    EXPECT_FALSE(saved.value("Station/FollowWsjtx").toBool());
    EXPECT_NE(saved.value("Station/WsjtxPort").toInt(), port);
    EXPECT_EQ(saved.value("Station/RotorName").toString(), "mast3");
    EXPECT_EQ(form->Station1->Server()->WsjtxPort(), port);
    EXPECT_TRUE(form->Station1->FollowWsjtx->isChecked());
}

}  // namespace
