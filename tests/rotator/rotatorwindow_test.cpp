// The window and the rotator: a calculation turns a rotctld's rotator (started by the test on a
// free port) to the bearing; with nothing listening the window goes on as before and shows the
// fault; the settings live in the configuration folder, the command line's only for the run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <optional>

#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>

#include "dialogs/rotatordialog.h"
#include "mainwindow/commandline.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/stationmenu.h"
#include "rotator/rotatorthread.h"
#include "tests/rotator/rotctld.h"
#include "tests/window/settingswindow.h"

namespace {

constexpr int kBoundMs = 60000;  // the dummy turns 6 degrees a second; the machine may be busy
constexpr double kRotctlPrecision = 0.005;  // rotctl prints two decimals

class RotatorWindow : public SettingsWindow {
protected:
    void SetUp() override {
        SettingsWindow::SetUp();
        // The base made its window before the settings pointed here.
        form = NewWindow();
    }

    std::unique_ptr<TForm1> NewWindow() {
        return std::make_unique<TForm1>(infobox.get(), form2.get());
    }

    // As `qth ARGS...` would.
    void RunWith(const QStringList& args) {
        const CommandLineResult parsed = ParseCommandLine(QStringList{"qth"} + args);
        ASSERT_FALSE(parsed.ExitCode) << parsed.Text.toStdString();
        form->Rotor1->UseForThisRun(parsed.Options);
    }

    QString Strip() const { return form->Strip->RotatorState(); }
    ::testing::AssertionResult StripShows(const QString& expected) {
        if (QTest::qWaitFor([&] { return Strip() == expected; }, kBoundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "strip shows \"" << Strip().toStdString()
                                             << "\", not \"" << expected.toStdString() << '"';
    }
};

TEST_F(RotatorWindow, RotorMenuFollowsFile) {
    QList<QAction*> bar = form->menuBar()->actions();
    const auto file = std::find(bar.begin(), bar.end(), form->File1->menuAction());
    ASSERT_NE(file, bar.end());
    ASSERT_NE(file + 1, bar.end());
    EXPECT_EQ(*(file + 1), form->Rotor1->Menu->menuAction());
    EXPECT_EQ(form->Rotor1->Menu->title(), "Rotor");

    QStringList items;
    for (QAction* a : form->Rotor1->Menu->actions()) items << a->text();
    // The station programs' entries follow (mainwindow/stationmenu.cpp).
    EXPECT_EQ(items.mid(0, 8), QStringList({"Einstellungen…", "Nachführen", "Drehen", "Richtung…",
                                            "Long Path", "Andersherum drehen", "Parken", "Stopp"}));
    EXPECT_TRUE(form->Rotor1->Follow->isCheckable());
    // No rotator yet: only the settings can be chosen, and the strip says nothing.
    EXPECT_TRUE(form->Rotor1->Settings->isEnabled());
    const RotatorMenu& r = *form->Rotor1;
    for (QAction* a : {r.Follow, r.Turn, r.Heading, r.LongPath, r.OtherWay, r.Park, r.Stop})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(Strip(), "");
}

TEST_F(RotatorWindow, CalculationTurnsTheRotatorToTheBearing) {
    Rotctld daemon;
    ASSERT_TRUE(daemon.Start());
    RunWith({"--rotator-model", "2", "--rotator-device", daemon.Device()});
    Start();
    ASSERT_TRUE(StripShows("Rotor 0.0°"));

    Calculate("jo43vx", "jp40aa");
    EXPECT_EQ(ReadFile("qth.dat"), "351.7652\r\n");
    EXPECT_TRUE(StripShows("Rotor 351.8°"));
    // rotctld's dummy counts -180..450: from north the short way is -8.2348.
    EXPECT_NEAR(daemon.Azimuth(), 351.7652 - 360.0, kRotctlPrecision);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RotatorWindow, LongPathTurnsToTheOppositeBearingAndFollowOffStaysPut) {
    Rotctld daemon;
    ASSERT_TRUE(daemon.Start());
    RunWith({"--rotator-model", "2", "--rotator-device", daemon.Device()});
    Start();
    ASSERT_TRUE(StripShows("Rotor 0.0°"));
    form->Rotor1->Follow->trigger();
    ASSERT_FALSE(form->Rotor1->Follow->isChecked());
    EXPECT_FALSE(form->Rotor1->LongPath->isEnabled());  // no path yet

    // Every turn goes to the rotator thread through this signal, sent at once.
    QSignalSpy turns(form->Rotor1->findChild<RotatorThread*>(), &RotatorThread::TurnRequested);
    ASSERT_TRUE(turns.isValid());
    Calculate("jo43vx", "jn43aa");  // 186.7083
    EXPECT_EQ(ReadFile("qth.dat"), "186.7083\r\n");
    EXPECT_EQ(turns.count(), 0);
    EXPECT_EQ(Strip(), "Rotor 0.0°");

    ASSERT_TRUE(form->Rotor1->LongPath->isEnabled());
    form->Rotor1->LongPath->trigger();
    EXPECT_TRUE(StripShows("Rotor 6.7° LP"));
    EXPECT_NEAR(daemon.Azimuth(), 6.7083, kRotctlPrecision);
    // The long path turned the rotator, not the window's figures or file.
    EXPECT_EQ(ReadFile("qth.dat"), "186.7083\r\n");
}

TEST_F(RotatorWindow, NothingListeningDelaysNothingAndShowsTheFault) {
    const QString device = QStringLiteral("127.0.0.1:%1").arg(testport::FreePort());
    RunWith({"--rotator-model", "2", "--rotator-device", device});
    Start();

    Calculate("jo43vx", "jp40aa");
    // Written by the calculation itself, before anything is heard from the rotator.
    EXPECT_EQ(ReadFile("qth.dat"), "351.7652\r\n");
    EXPECT_EQ(form->Label3->text(), "351.7652");
    EXPECT_TRUE(StripShows("Rotor: keine Verbindung zu " + device));
    form->Rotor1->LongPath->trigger();
    form->Rotor1->Stop->trigger();
    // The thread takes commands in order: once the model list asked for now is here, the turn and
    // the stop have been dealt with and what they changed is shown.
    auto* thread = form->Rotor1->findChild<RotatorThread*>();
    ASSERT_NE(thread, nullptr);
    QSignalSpy listed(thread, &RotatorThread::ModelsListed);
    thread->ListModels();
    ASSERT_TRUE(listed.wait(kBoundMs));
    EXPECT_EQ(Strip(), "Rotor: keine Verbindung zu " + device);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RotatorWindow, SettingsDialogSavesInTheConfigurationFolder) {
    const QString device = QStringLiteral("127.0.0.1:%1").arg(testport::FreePort());
    Start();
    form->Rotor1->Settings->trigger();
    RotatorDialog* dialog = form->Rotor1->Dialog;
    ASSERT_NE(dialog, nullptr);
    // Hamlib's own list arrives from the rotator thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Model->findData(2) >= 0; }, kBoundMs));
    EXPECT_EQ(dialog->Model->itemText(dialog->Model->findData(2)), "Hamlib NET rotctl (2)");
    dialog->Model->setCurrentIndex(dialog->Model->findData(2));
    dialog->Device->setText(device);
    dialog->accept();

    EXPECT_TRUE(StripShows("Rotor: keine Verbindung zu " + device));
    EXPECT_TRUE(form->Rotor1->Follow->isChecked());
    EXPECT_TRUE(form->Rotor1->Stop->isEnabled());
    EXPECT_TRUE(QFile::exists(SettingsFile()));
    // The working folder keeps only the program's own two files, and none written yet.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    form = NewWindow();
    EXPECT_EQ(form->Rotor1->Config(), (rotator::RotatorConfig{2, device.toStdString(), 0}));
}

TEST_F(RotatorWindow, CommandLineOverridesEachSettingForTheRunOnly) {
    {
        QSettings saved(SettingsFile(), QSettings::IniFormat);
        saved.setValue("Rotor/Model", 601);
        saved.setValue("Rotor/Device", "/nonexistent/ttyUSB9");
        saved.setValue("Rotor/Speed", 9600);
        saved.setValue("Rotor/Follow", false);
    }
    form = NewWindow();
    EXPECT_EQ(form->Rotor1->Config(), (rotator::RotatorConfig{601, "/nonexistent/ttyUSB9", 9600}));
    EXPECT_FALSE(form->Rotor1->Follow->isChecked());

    RunWith({"--rotator-speed", "4800"});
    EXPECT_EQ(form->Rotor1->Config(), (rotator::RotatorConfig{601, "/nonexistent/ttyUSB9", 4800}));
    EXPECT_TRUE(form->Rotor1->Follow->isChecked());
    EXPECT_TRUE(StripShows("Rotor: keine Verbindung zu /nonexistent/ttyUSB9"));

    form = NewWindow();
    EXPECT_EQ(form->Rotor1->Config(), (rotator::RotatorConfig{601, "/nonexistent/ttyUSB9", 9600}));
    EXPECT_FALSE(form->Rotor1->Follow->isChecked());
}

// A settings file that is a FIFO (or anything but a regular file) must not hold up the start, and
// what cannot be saved is said in the dialog, which stays open.
TEST_F(RotatorWindow, SettingsFileThatIsNoFileNeitherBlocksNorLosesSilently) {
    ASSERT_TRUE(QDir().mkpath(configFolder.filePath("qth")));
    ASSERT_EQ(mkfifo(QFile::encodeName(SettingsFile()).constData(), 0600), 0);
    form = NewWindow();  // read the FIFO, it would wait here for ever
    EXPECT_EQ(form->Rotor1->Config(), rotator::RotatorConfig{});
    Start();
    form->Rotor1->Settings->trigger();
    RotatorDialog* dialog = form->Rotor1->Dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Problem->text(), SettingsFile() + " ist keine Einstellungsdatei");
    dialog->Model->setCurrentIndex(dialog->Model->findData(1));
    dialog->accept();
    ASSERT_EQ(form->Rotor1->Dialog, dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Problem->text(),
              "Nicht gespeichert: " + SettingsFile() + " kann nicht geschrieben werden");
    EXPECT_EQ(form->Rotor1->Config().Model, rotator::kNoRotator);
    dialog->reject();

    // A folder in its place: read as nothing, saved as nothing, said so.
    ASSERT_TRUE(QFile::remove(SettingsFile()));
    ASSERT_TRUE(QDir().mkpath(SettingsFile()));
    form = NewWindow();
    Start();
    form->Rotor1->Settings->trigger();
    dialog = form->Rotor1->Dialog;
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Problem->text(),
              "Nicht gespeichert: " + SettingsFile() + " kann nicht geschrieben werden");
}

TEST_F(RotatorWindow, DialogShowsAndSavesTheSavedSettingsNotThisRunsOptions) {
    {
        QSettings saved(SettingsFile(), QSettings::IniFormat);
        saved.setValue("Rotor/Model", 2);
        saved.setValue("Rotor/Device", "127.0.0.1:1");
        saved.setValue("Rotor/Offset", 5.0);
    }
    form = NewWindow();
    RunWith({"--rotator-device", "localhost:1", "--rotator-offset", "-30"});
    EXPECT_EQ(form->Rotor1->Config().Device, "localhost:1");
    EXPECT_EQ(form->Rotor1->Config().Turn.Offset, -30.0);
    Start();
    form->Rotor1->Settings->trigger();
    RotatorDialog* dialog = form->Rotor1->Dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Device->text(), "127.0.0.1:1");
    EXPECT_EQ(dialog->Offset->value(), 5.0);
    dialog->accept();
    QSettings saved(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(saved.value("Rotor/Device").toString(), "127.0.0.1:1");
    EXPECT_EQ(saved.value("Rotor/Offset").toDouble(), 5.0);
    EXPECT_EQ(saved.value("rotator/beamWidth").toDouble(), 60.0);
}

TEST(RotatorOffsetOption, TakesDegreesFromMinus180To180) {
    struct Case {
        const char* value;
        std::optional<double> offset;  // none: a usage error
    };
    for (const Case& c :
         {Case{"-180", -180.0}, Case{"180", 180.0}, Case{"12.5", 12.5}, Case{"180.5", std::nullopt},
          Case{"nan", std::nullopt}, Case{"inf", std::nullopt}, Case{"ten", std::nullopt}}) {
        const CommandLineResult r = ParseCommandLine({"qth", "--rotator-offset", c.value});
        EXPECT_EQ(r.ExitCode.has_value(), !c.offset) << c.value;
        EXPECT_EQ(r.Options.RotatorOffset, c.offset) << c.value;
    }
}

// Against a rotctld: the offset for one run, the presets of both kinds on their keys, the park
// heading from the menu and on closing.
class RotctldWindow : public RotatorWindow {
protected:
    void SetUp() override {
        RotatorWindow::SetUp();
        ASSERT_TRUE(daemon.Start());
    }
    // `first`: the strip once the rotator is read.
    void Open(const QStringList& more = {}, const QString& first = "Rotor 0.0°") {
        form = NewWindow();
        RunWith(QStringList{"--rotator-model", "2", "--rotator-device", daemon.Device()} + more);
        Start();
        ASSERT_TRUE(StripShows(first));
    }
    ::testing::AssertionResult DaemonAt(double azimuth) {
        double at = qQNaN();
        if (QTest::qWaitFor([&] { return std::abs((at = daemon.Azimuth()) - azimuth) < 0.01; },
                            kBoundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "rotctld at " << at << ", not " << azimuth;
    }

    Rotctld daemon;
};

TEST_F(RotctldWindow, OffsetForThisRunIsAddedAndTheStripShowsTheAntenna) {
    // The rotator reads -10 with the antenna north: 351.7652 is sent as 341.7652, the nearer
    // equivalent from 0 in the dummy's -180..450 being -18.2348.
    Open({"--rotator-offset", "-10"}, "Rotor 10.0°");
    Calculate("jo43vx", "jp40aa");
    EXPECT_TRUE(StripShows("Rotor 351.8°"));
    EXPECT_TRUE(DaemonAt(351.7652 - 10.0 - 360.0));
}

TEST_F(RotctldWindow, PresetsTurnToAHeadingOrCalculateAPosition) {
    Save("Rotor/Presets/size", 2);
    Save("Rotor/Presets/1/Name", "Mast");
    Save("Rotor/Presets/1/Text", "12");
    Save("Rotor/Presets/2/Name", "Norwegen");
    Save("Rotor/Presets/2/Text", "jp40aa");
    Save("Rotor/Follow", false);
    Open();
    // The shortcut keeps follow as it was.
    form->Rotor1->Follow->setChecked(false);
    const std::vector<QAction*>& presets = form->Rotor1->Presets;
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0]->text(), "Mast");
    EXPECT_EQ(presets[0]->shortcut(), QKeySequence("Ctrl+1"));
    EXPECT_EQ(presets[1]->shortcut(), QKeySequence("Ctrl+2"));

    // A heading only turns: no figures, no qth.dat.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->Edit2, Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(StripShows("Rotor 12.0°"));
    EXPECT_TRUE(DaemonAt(12.0));
    EXPECT_FALSE(QFile::exists("qth.dat"));
    EXPECT_EQ(form->Label3->text(), "");

    // A position is calculated as the target field's text and turned to, follow off or not.
    form->Edit1->setText("jo43vx");
    presets[1]->trigger();
    EXPECT_EQ(form->Edit2->text(), "jp40aa");
    EXPECT_EQ(form->Label3->text(), "351.7652");
    EXPECT_EQ(ReadFile("qth.dat"), "351.7652\r\n");
    EXPECT_TRUE(StripShows("Rotor 351.8°"));
    EXPECT_TRUE(DaemonAt(351.7652 - 360.0));

    // Follow off: a calculation leaves the rotator; "Drehen" turns it to the bearing.
    Calculate("jo43vx", "jp50aa");
    EXPECT_EQ(form->Label3->text(), "1.1861");
    EXPECT_EQ(Strip(), "Rotor 351.8°");
    form->Rotor1->Turn->trigger();
    EXPECT_TRUE(StripShows("Rotor 1.2°"));
    EXPECT_TRUE(DaemonAt(1.1861));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(RotctldWindow, ParksFromTheMenuAndOnClosing) {
    Save("Rotor/Park", 9.0);
    Save("Rotor/ParkOnClose", true);
    Open();
    form->Rotor1->Park->trigger();
    EXPECT_TRUE(StripShows("Rotor 9.0°"));
    // "Richtung…" asks for a heading, from where the antenna points, and turns there.
    form->Rotor1->Heading->trigger();
    auto* ask = form->findChild<QInputDialog*>("RotorHeadingDialog");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->doubleValue(), 9.0);
    ask->setDoubleValue(3.0);
    ask->accept();
    EXPECT_TRUE(StripShows("Rotor 3.0°"));
    // The settings show the daemon's range; a new beam width is told to the beam map.
    QSignalSpy beamWidth(form->Rotor1, &RotatorMenu::BeamWidthChanged);
    form->Rotor1->Settings->trigger();
    RotatorDialog* dialog = form->Rotor1->Dialog;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ReportedRange->text(), "-180° bis 450° (laut Hamlib)");
    dialog->BeamWidth->setValue(40);
    dialog->Presets->setItem(0, 0, new QTableWidgetItem("Nord"));
    dialog->Presets->setItem(0, 1, new QTableWidgetItem("0"));
    dialog->accept();
    // A preset made now stands where those read at the start do: above the station entries.
    ASSERT_EQ(form->Rotor1->Presets.size(), 1u);
    const QList<QAction*> items = form->Rotor1->Menu->actions();
    EXPECT_LT(items.indexOf(form->Rotor1->Presets[0]), items.indexOf(form->Station1->FollowWsjtx));
    ASSERT_EQ(beamWidth.size(), 1);
    EXPECT_EQ(beamWidth.at(0).at(0).toDouble(), 40.0);
    EXPECT_EQ(form->Rotor1->BeamWidth(), 40.0);

    // Closing sends the park before the thread ends; the daemon turns on by itself.
    form.reset();
    EXPECT_TRUE(DaemonAt(9.0));
}

}  // namespace
