// The window as a rotctld to Hamlib's own clients, rotctl -m 2 and the Python binding, while it
// drives a real rotctld (Hamlib's dummy): every request goes through the window's rotator path
// (the offset added, the park heading, the strip), two clients at once, the settings, a taken
// port, and hostile input followed by a client that still works. Every wait is bounded; the
// window's event loop runs while a client talks to it (clients are separate processes or
// non-blocking sockets).
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "dialogs/rotctldfields.h"
#include "dialogs/stationdialog.h"
#include "mainwindow/commandline.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/rotctldmenu.h"
#include "mainwindow/spotmenu.h"
#include "mainwindow/stationmenu.h"
#include "rotator/rotatorsettings.h"
#include "rotctld/protocol.h"
#include "rotctld/serverlink.h"
#include "sky/trackingmenu.h"
#include "station/stationserver.h"
#include "tests/fullstorage.h"
#include "tests/rotator/rotctld.h"
#include "tests/window/settingswindow.h"

namespace {

constexpr int kBoundMs = 60000;  // the dummy turns 6 degrees a second; the machine may be busy

struct ClientRun {
    int Exit = -1;
    QString Output;
};

class RotctldServerWindow : public SettingsWindow {
protected:
    void SetUp() override {
        SettingsWindow::SetUp();
        ASSERT_TRUE(daemon.Start());
    }
    // The window driving the daemon (or `rotator`), serving rotctld on a free port for this run
    // (or, without `serve`, as the saved settings say).
    void Open(const QStringList& more = {}, bool serve = true, const Rotctld* rotator = nullptr) {
        if (serve) port = testport::FreePort();
        WriteFile("configqth.dat", "JO43VX\r\n");
        form = std::make_unique<TForm1>(infobox.get(), form2.get());
        QStringList arguments{"qth", "--rotator-model", "2", "--rotator-device",
                              (rotator ? rotator : &daemon)->Device()};
        if (serve) arguments << "--rotctld-server" << QString::number(port);
        const CommandLineResult parsed = ParseCommandLine(arguments + more);
        ASSERT_FALSE(parsed.ExitCode) << parsed.Text.toStdString();
        form->Rotor1->UseForThisRun(parsed.Options);
        form->Rotctld1->UseForThisRun(parsed.Options);
        Start();
        if (serve) {
            ASSERT_EQ(form->Rotctld1->Link()->Port(), port)
                << form->Rotctld1->Fault().toStdString();
        }
        ASSERT_TRUE(Until([&] { return form->Strip->RotatorState().startsWith("Rotor "); },
                          "the rotator is read"));
    }
    QString Device() const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    // A client process, run to its end while the window serves it.
    ClientRun Client(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForStarted()) return {};
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kBoundMs))
            process.kill();
        process.waitForFinished();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAll())};
    }
    ClientRun Rotctl(const QStringList& command) {
        return Client(QStringLiteral(ROTCTL_PATH),
                      QStringList{"-m", "2", "-r", Device()} + command);
    }
    ClientRun Python(const QString& script) {
        return Client("/usr/bin/python3",
                      {"-c",
                       "import Hamlib\nHamlib.rig_set_debug(Hamlib.RIG_DEBUG_NONE)\n"
                       "rot = Hamlib.Rot(Hamlib.ROT_MODEL_NETROTCTL)\n"
                       "rot.set_conf('rot_pathname', '" +
                           Device() + "')\nrot.open()\n" + script});
    }

    ::testing::AssertionResult Until(const std::function<bool()>& done, const char* what) {
        if (QTest::qWaitFor(done, kBoundMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << what << "; strip note \"" << form->Strip->TargetNote().toStdString()
               << "\", rotator \"" << form->Strip->RotatorState().toStdString() << '"';
    }
    ::testing::AssertionResult DaemonAt(double azimuth) {
        double at = qQNaN();
        if (QTest::qWaitFor([&] { return std::abs((at = daemon.Azimuth()) - azimuth) < 0.01; },
                            kBoundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "rotctld at " << at << ", not " << azimuth;
    }
    // Once the window has read the daemon there (it reads once a second), `p` tells the
    // antenna's bearing.
    ::testing::AssertionResult ClientsSee(double bearing) {
        ClientRun p;
        if (QTest::qWaitFor(
                [&] {
                    p = Rotctl({"p"});
                    return p.Exit == 0 &&
                           std::abs(p.Output.split(u'\n').value(0).toDouble() - bearing) < 0.01;
                },
                kBoundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "rotctl p: " << p.Output.toStdString();
    }

    Rotctld daemon;
    int port = 0;
};

// A raw connection to the window's server, for what no Hamlib client sends.
class Raw {
public:
    explicit Raw(int port) { socket.connectToHost(QHostAddress::LocalHost, quint16(port)); }
    bool Connected() {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; },
                               kBoundMs);
    }
    void Send(const QByteArray& bytes) { socket.write(bytes); }
    // Reads until `count` newlines have come (or the bound passes).
    QByteArray Lines(int count) {
        // The caller judges what came.
        [[maybe_unused]] const bool all = QTest::qWaitFor(
            [&] {
                received += socket.readAll();
                return received.count('\n') >= count ||
                       socket.state() == QAbstractSocket::UnconnectedState;
            },
            kBoundMs);
        return received;
    }
    bool Closed() {
        return QTest::qWaitFor(
            [&] {
                received += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            kBoundMs);
    }
    QTcpSocket socket;
    QByteArray received;
};

TEST(RotctldServerOption, TakesAnOptionalTcpPort) {
    struct Case {
        QStringList arguments;
        std::optional<int> port;  // none: not asked for
        bool usageError = false;
    };
    for (const Case& c :
         {Case{{}, std::nullopt}, Case{{"--rotctld-server"}, 0},
          Case{{"--rotctld-server", "4534"}, 4534}, Case{{"--rotctld-server", "--rotor-server"}, 0},
          Case{{"--rotctld-server", "0"}, std::nullopt, true},
          Case{{"--rotctld-server", "65536"}, std::nullopt, true},
          Case{{"--rotctld-server=x"}, std::nullopt, true}}) {
        const CommandLineResult r = ParseCommandLine(QStringList{"qth"} + c.arguments);
        EXPECT_EQ(r.ExitCode.has_value(), c.usageError) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.Options.RotctldServer, c.port) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(RotctldServerWindow, RotctlTurnsTheAntennaThroughTheOffset) {
    // The rotator reads 10 with the antenna north: a client's bearing 20 turns it to 30, and
    // the client is told 20 back.
    Save("Rotor/Park", 40.0);
    Open({"--rotator-offset", "10"});
    const ClientRun set = Rotctl({"P", "20", "0"});
    EXPECT_EQ(set.Exit, 0) << set.Output.toStdString();
    EXPECT_EQ(form->Strip->TargetNote(), QStringLiteral("rotctld-Client 127.0.0.1: 20.0°"));
    EXPECT_TRUE(DaemonAt(30.0));
    EXPECT_TRUE(ClientsSee(20.0));

    // Park: the window's park heading, through the offset.
    EXPECT_EQ(Rotctl({"K"}).Exit, 0);
    EXPECT_EQ(form->Strip->TargetNote(), QStringLiteral("rotctld-Client 127.0.0.1: Parken"));
    EXPECT_TRUE(DaemonAt(50.0));

    // Stop while turning: the daemon stays where it stopped.
    EXPECT_EQ(Rotctl({"P", "200", "0"}).Exit, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() > 60.0; }, kBoundMs));
    EXPECT_EQ(Rotctl({"S"}).Exit, 0);
    EXPECT_EQ(form->Strip->TargetNote(), QStringLiteral("rotctld-Client 127.0.0.1: Stopp"));
    // The worker drops the target once the daemon has taken the stop.
    EXPECT_TRUE(Until([&] { return !form->Strip->RotatorState().contains("->"); }, "stopped"));
    const double stopped = daemon.Azimuth();
    EXPECT_LT(stopped, 190.0);

    // Outside the announced 0..360: refused with the daemon's own code, nothing turns.
    const ClientRun refused = Rotctl({"P", "361", "0"});
    EXPECT_NE(refused.Exit, 0);
    EXPECT_TRUE(refused.Output.contains("Invalid parameter")) << refused.Output.toStdString();
    // Refused before the turn gate: the window asks the rotator for nothing.
    EXPECT_FALSE(form->Strip->RotatorState().contains("->"));
    EXPECT_NEAR(daemon.Azimuth(), stopped, 0.01);
}

TEST_F(RotctldServerWindow, ThePythonBindingOpensSetsAndGets) {
    // The daemon's dummy turns in elevation: the elevation goes through, beside the offset, and
    // clients are told the antenna's. Told it has no elevation range, it stands for an
    // azimuth-only rotator: the elevation is taken and left (RPRT 0), and 0 reported.
    struct Case {
        const char* name;
        QStringList daemonOptions;
        QStringList windowOptions;
        double rotatorAzimuth, elevation;  // where the dummy ends
    };
    for (const Case& c : {Case{"az/el, offset 10", {}, {"--rotator-offset", "10"}, 25.0, 30.0},
                          Case{"azimuth only", {"-C", "min_el=0,max_el=0"}, {}, 15.0, 0.0}}) {
        SCOPED_TRACE(c.name);
        form.reset();
        Rotctld rotator;
        ASSERT_TRUE(rotator.Start(c.daemonOptions));
        Open(c.windowOptions, true, &rotator);
        const ClientRun python = Python(
            "print(rot.state.min_az, rot.state.max_az, rot.state.min_el, rot.state.max_el)\n"
            "print(rot.set_position(15.0, 30.0), rot.error_status)\n"
            "import time\n"
            "for i in range(200):\n"
            "    az, el = rot.get_position()\n"
            "    if abs(az - 15.0) < 0.01 and abs(el - " +
            QString::number(c.elevation) +
            ") < 0.01: break\n"
            "    time.sleep(0.2)\n"
            "print('%.2f %.2f' % (az, el))\n");
        EXPECT_EQ(python.Exit, 0) << python.Output.toStdString();
        EXPECT_EQ(
            python.Output,
            QStringLiteral("0.0 360.0 0.0 90.0\nNone 0\n15.00 %1\n").arg(c.elevation, 0, 'f', 2));
        EXPECT_NEAR(rotator.Azimuth(), c.rotatorAzimuth, 0.01);
        EXPECT_NEAR(rotator.Elevation(), c.elevation, 0.01);
    }
}

// While the moon is followed the antenna stays on it: a client's turn is noted, answered as
// rejected (Hamlib's client sees RIG_ERJCTED) and not carried out; a client's stop ends the
// following, and its turns go through again.
TEST_F(RotctldServerWindow, FollowingTheMoonHoldsClientsTurnsUntilAClientStops) {
    Open();
    // Over JO43VX at this moment the moon stands high in the south-east, far from 20 degrees.
    form->Tracking1->Now = [] { return std::int64_t{1798515000}; };  // 2026-12-29 03:30 UTC
    form->Tracking1->FollowMoon->trigger();
    ASSERT_EQ(form->Tracking1->Following(), sky::Body::Moon);
    // On its way there from north, past 25 degrees.
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() > 25.0; }, kBoundMs));
    const ClientRun held = Python("print(rot.set_position(20.0, 0.0), rot.error_status)\n");
    EXPECT_EQ(held.Output, "None -9\n") << held.Output.toStdString();
    EXPECT_EQ(form->Strip->TargetNote(),
              "rotctld-Client 127.0.0.1: 20.0° – nicht gedreht, Mond folgen ist an");
    // Held, not turned back to 20: the antenna goes on towards the moon.
    const double then = daemon.Azimuth();
    EXPECT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() > then + 5.0; }, kBoundMs));
    EXPECT_EQ(form->Tracking1->Following(), sky::Body::Moon);
    EXPECT_FALSE(form->Strip->RotatorState().contains("-> 20.0°"))
        << form->Strip->RotatorState().toStdString();

    EXPECT_EQ(Rotctl({"S"}).Exit, 0);
    EXPECT_EQ(form->Tracking1->Following(), std::nullopt);
    EXPECT_FALSE(form->Tracking1->FollowMoon->isChecked());
    EXPECT_EQ(Rotctl({"P", "20", "0"}).Exit, 0);
    EXPECT_TRUE(DaemonAt(20.0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(daemon.Elevation()) < 0.01; }, kBoundMs));
}

// The loggers' rotor server is held the same way: an N1MM+ turn while the moon is followed is
// noted, not carried out, and a logger's stop ends the following and stops the antenna.
TEST_F(RotctldServerWindow, FollowingTheMoonHoldsLoggersTurnsUntilALoggerStops) {
    Save("Station/RotorServer", true);
    Save("Station/PstPort", 0);
    Save("Station/N1mmPort", 0);
    Open({}, false);
    StationServer* server = form->Station1->Server();
    ASSERT_TRUE(Until([&] { return server->N1mmPort() != 0; }, "the rotor server listens"));
    const auto n1mm = [&](const QByteArray& datagram) {
        QUdpSocket sender;
        ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, server->N1mmPort()),
                  datagram.size());
    };
    form->Tracking1->Now = [] { return std::int64_t{1798515000}; };  // 2026-12-29 03:30 UTC
    form->Tracking1->FollowMoon->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() > 25.0; }, kBoundMs));
    n1mm("<N1MMRotor><rotor>qth</rotor><goazi>20.0</goazi></N1MMRotor>");
    EXPECT_TRUE(Until(
        [&] {
            return form->Strip->TargetNote() == "N1MM+: 20.0° – nicht gedreht, Mond folgen ist an";
        },
        "the held turn is noted"));
    const double then = daemon.Azimuth();
    EXPECT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() > then + 5.0; }, kBoundMs));
    EXPECT_EQ(form->Tracking1->Following(), sky::Body::Moon);

    n1mm("<N1MMRotor><stop>qth</stop></N1MMRotor>");
    EXPECT_TRUE(Until([&] { return !form->Tracking1->Following(); }, "a logger's stop"));
    EXPECT_FALSE(form->Tracking1->FollowMoon->isChecked());
    n1mm("<N1MMRotor><rotor>qth</rotor><goazi>20.0</goazi></N1MMRotor>");
    EXPECT_TRUE(DaemonAt(20.0));
}

// The rotctld server's and the cluster's settings, saved on a full disk: the toggle says so in
// the strip, "Stationen…" and "Cluster-Einstellungen…" stay open with the reason, and nothing
// of what was not saved is put in force.
TEST_F(RotctldServerWindow, SavesThatFailAreSaidWhereTheUserActed) {
    const FullTmpfs disk(QFile::encodeName(configFolder.path()).toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Why();
    port = testport::FreePort();
    Save("Rotctld/Port", port);
    Open({}, false);
    const QString ini = rotator::RotatorSettingsFile();
    const QByteArray before = ReadFile(ini);
    ASSERT_FALSE(before.isEmpty());
    disk.Fill();
    const QString failed = "Nicht gespeichert: " + ini + " kann nicht geschrieben werden";

    // The toggle holds for this run all the same.
    form->Rotctld1->Server->trigger();
    EXPECT_EQ(form->Strip->TargetNote(), failed);
    EXPECT_EQ(form->Rotctld1->Link()->Port(), port);
    form->Rotctld1->Server->trigger();
    EXPECT_EQ(form->Rotctld1->Link()->Port(), 0);
    port = testport::FreePort();

    form->Station1->Settings->trigger();
    StationDialog* dialog = form->Station1->Dialog;
    ASSERT_TRUE(dialog);
    dialog->Rotctld->Enabled->setChecked(true);
    dialog->Rotctld->Port->setValue(port);
    dialog->Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Problem->text(), failed);
    EXPECT_EQ(form->Rotctld1->Link()->Port(), 0);
    EXPECT_EQ(ReadFile(ini), before);
    // Room again: the same OK saves both and opens the server.
    disk.Empty();
    dialog->Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->Rotctld1->Link()->Port(), port) << form->Rotctld1->Fault().toStdString();
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value("Rotctld/Port").toInt(), port);

    // The cluster's dialog is modal: it is handled from inside its own event loop.
    disk.Fill();
    const QByteArray full = ReadFile(ini);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        seen = true;
        box->findChild<QLineEdit*>("ClusterHost")->setText("dx.example.org");
        box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->findChild<QLabel*>("Problem")->text(), failed);
        box->reject();
    });
    form->Spots1->Setup->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(form->Spots1->Settings().Host, "");
    EXPECT_EQ(ReadFile(ini), full);
}

// A toggle that could not be saved holds for this run, and "Stationen…" shows it: its OK,
// once there is room again, saves it as shown, as it saves the other listeners' toggles.
TEST_F(RotctldServerWindow, AnUnsavedToggleIsSavedByTheNextOk) {
    const FullTmpfs disk(QFile::encodeName(configFolder.path()).toStdString());
    if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Why();
    port = testport::FreePort();
    Save("Rotctld/Port", port);
    Open({}, false);
    const QString ini = rotator::RotatorSettingsFile();
    disk.Fill();
    form->Rotctld1->Server->trigger();
    ASSERT_EQ(form->Rotctld1->Link()->Port(), port);
    disk.Empty();

    form->Station1->Settings->trigger();
    StationDialog* dialog = form->Station1->Dialog;
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Rotctld->Enabled->isChecked());
    dialog->Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(QSettings(ini, QSettings::IniFormat).value("Rotctld/Enabled").toBool());
}

// Ports in the file that are none: the default instead, and the strip names each setting in
// one note with the station settings' own.
TEST_F(RotctldServerWindow, PortsThatAreNoPortsFallBackAndAreSaid) {
    Save("Station/PstPort", "65537");
    Save("Rotctld/Port", "nan");
    Save("Cluster/Port", "4533.5");
    Open({}, false);
    EXPECT_TRUE(Until([&] { return form->Strip->TargetNote().contains("Cluster"); }, "note"));
    EXPECT_EQ(form->Strip->TargetNote(),
              "Nicht verwendet (kein Port): Station/PstPort=65537, Rotctld/Port=nan, "
              "Cluster/Port=4533.5");
    EXPECT_EQ(form->Rotctld1->Config().Port, rotctld::kDefaultPort);
    EXPECT_EQ(form->Spots1->Settings().Port, 7300);
}

TEST_F(RotctldServerWindow, TwoClientsAtOnceTheNewestWins) {
    Open();
    Raw first(port);
    Raw second(port);
    ASSERT_TRUE(first.Connected());
    ASSERT_TRUE(second.Connected());
    ASSERT_TRUE(Until([&] { return form->Rotctld1->Link()->Clients() == 2; }, "two clients"));
    // Within the gate's interval: the first turns at once, the second replaces any later one.
    first.Send("P 40 0\n");
    EXPECT_EQ(first.Lines(1), "RPRT 0\n");
    second.Send("+P 25 0\n");
    EXPECT_EQ(second.Lines(2), "set_pos: 25 0\nRPRT 0\n");
    EXPECT_TRUE(DaemonAt(25.0));
    // Both are told where it stands, once the window has read it there (once a second).
    auto asks = [](Raw& client, const QByteArray& query, int lines, const QByteArray& answer) {
        client.received.clear();
        client.Send(query);
        return client.Lines(lines) == answer;
    };
    EXPECT_TRUE(Until([&] { return asks(first, "p\n", 2, "25.00\n0.00\n"); }, "the first reads"))
        << first.received.toStdString();
    EXPECT_TRUE(Until(
        [&] { return asks(second, ";p\n", 1, "get_pos:;Azimuth: 25.00;Elevation: 0.00;RPRT 0\n"); },
        "the second reads"))
        << second.received.toStdString();
}

TEST_F(RotctldServerWindow, HostileLinesLeaveTheServerWorking) {
    Open();
    form->Rotctld1->SetLimits({2, std::chrono::milliseconds(1500), 64 * 1024});
    ASSERT_EQ(form->Rotctld1->Link()->Port(), port);
    {
        // A 1 MB line: the connection is closed, nothing answered.
        Raw flood(port);
        ASSERT_TRUE(flood.Connected());
        flood.Send(QByteArray(1 << 20, 'P'));
        EXPECT_TRUE(flood.Closed());
        EXPECT_EQ(flood.received, "");
    }
    {
        // Binary bytes, NaN, absurd numbers: refused line by line, the connection stays.
        Raw junk(port);
        ASSERT_TRUE(junk.Connected());
        junk.Send(QByteArray("\x00\xff\xfe\x01\n", 5) + "P nan 0\nP 1e999 0\nP -inf inf\n");
        EXPECT_EQ(junk.Lines(4), "RPRT -4\nRPRT -1\nRPRT -1\nRPRT -1\n");
        // 20,000 queries in one write: every one answered, in order.
        QByteArray queries;
        for (int i = 0; i < 20000; ++i) queries += "p\n";
        junk.received.clear();
        junk.Send(queries);
        const QByteArray answers = junk.Lines(40000);
        EXPECT_EQ(answers.count('\n'), 40000);
        EXPECT_EQ(answers.left(10), "0.00\n0.00\n");
        // More connections than the bound: the one over it is closed at once.
        Raw second(port);
        Raw third(port);
        ASSERT_TRUE(second.Connected());
        EXPECT_TRUE(third.Closed());
        // A connection that says nothing is closed after the idle timeout.
        EXPECT_TRUE(second.Closed());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return daemon.Azimuth() == 0.0; }, kBoundMs));
    // And a real client still turns the antenna.
    EXPECT_EQ(Rotctl({"P", "12", "0"}).Exit, 0);
    EXPECT_TRUE(DaemonAt(12.0));
}

TEST_F(RotctldServerWindow, ATakenPortIsToldAndAnotherChosenInTheStationSettings) {
    // Saved on the port the daemon behind the window holds, as a first try often is.
    Save("Rotctld/Enabled", true);
    Save("Rotctld/Port", daemon.Port());
    Open({}, false);
    EXPECT_EQ(form->Rotctld1->Link()->Port(), 0);
    EXPECT_TRUE(form->Rotor1->Menu->actions().contains(form->Rotctld1->Server));
    EXPECT_TRUE(form->Rotctld1->Server->isChecked());
    const QString taken = QStringLiteral("rotctld-Server 127.0.0.1:%1: ").arg(daemon.Port());
    EXPECT_TRUE(form->Strip->TargetNote().startsWith(taken))
        << form->Strip->TargetNote().toStdString();

    // "Stationen…" shows the saved settings beside the other listeners.
    form->Station1->Settings->trigger();
    StationDialog* dialog = form->Station1->Dialog;
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Rotctld->Enabled->isChecked());
    EXPECT_EQ(dialog->Rotctld->Port->value(), daemon.Port());
    // An address that is none keeps OK off.
    dialog->Rotctld->Address->setText("127.0.0.x");
    EXPECT_FALSE(dialog->Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    dialog->Rotctld->Address->setText("127.0.0.1");
    port = testport::FreePort();
    dialog->Rotctld->Port->setValue(port);
    dialog->accept();
    EXPECT_EQ(form->Rotctld1->Link()->Port(), port) << form->Rotctld1->Fault().toStdString();
    EXPECT_EQ(QSettings(QSettings::IniFormat, QSettings::UserScope, "qth", "qth")
                  .value("Rotctld/Port")
                  .toInt(),
              port);
    EXPECT_EQ(Rotctl({"P", "8", "0"}).Exit, 0);
    EXPECT_TRUE(DaemonAt(8.0));

    // Off from the menu: the port is free again.
    form->Rotctld1->Server->trigger();
    EXPECT_EQ(form->Rotctld1->Link()->Port(), 0);
    EXPECT_FALSE(testport::Listening(port));
}

}  // namespace
