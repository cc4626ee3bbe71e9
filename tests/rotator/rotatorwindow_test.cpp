// The window and the rotator: a calculation turns a rotctld's rotator (started by the test on a
// free port) to the bearing; with nothing listening the window goes on as before and shows the
// fault; the settings live in the configuration folder, the command line's only for the run.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/rotatordialog.h"
#include "mainwindow/commandline.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/rotatormenu.h"
#include "tests/rotator/rotctld.h"
#include "tests/window/calcfixture.h"

namespace {

constexpr int kBoundMs = 60000;  // the dummy turns 6 degrees a second; the machine may be busy
constexpr double kRotctlPrecision = 0.005;  // rotctl prints two decimals

class RotatorWindow : public CalculationWindow {
protected:
    void SetUp() override {
        CalculationWindow::SetUp();
        ASSERT_TRUE(configFolder.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configFolder.path());
        // The base made its window before the settings pointed here.
        form = NewWindow();
    }
    void TearDown() override {
        form.reset();
        CalculationWindow::TearDown();
    }

    std::unique_ptr<TForm1> NewWindow() {
        return std::make_unique<TForm1>(infobox.get(), form2.get());
    }
    QString SettingsFile() const { return configFolder.filePath("qth/qth.ini"); }

    // As `qth ARGS...` would.
    void RunWith(const QStringList& args) {
        const CommandLineResult parsed = ParseCommandLine(QStringList{"qth"} + args);
        ASSERT_FALSE(parsed.exitCode) << parsed.text.toStdString();
        form->Rotor1->UseForThisRun(parsed.options);
    }

    QString Strip() const { return form->Strip->RotatorState(); }
    ::testing::AssertionResult StripShows(const QString& expected) {
        if (QTest::qWaitFor([&] { return Strip() == expected; }, kBoundMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "strip shows \"" << Strip().toStdString()
                                             << "\", not \"" << expected.toStdString() << '"';
    }

    QTemporaryDir configFolder;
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
    EXPECT_EQ(items, QStringList({"Einstellungen…", "Nachführen", "Drehen", "Richtung…",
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

    Calculate("jo43vx", "jn43aa");  // 186.7083
    EXPECT_EQ(ReadFile("qth.dat"), "186.7083\r\n");
    QTest::qWait(1500);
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
    QTest::qWait(300);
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
    EXPECT_EQ(form->Rotor1->Config(), (qthrotator::RotatorConfig{2, device.toStdString(), 0}));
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
    EXPECT_EQ(form->Rotor1->Config(),
              (qthrotator::RotatorConfig{601, "/nonexistent/ttyUSB9", 9600}));
    EXPECT_FALSE(form->Rotor1->Follow->isChecked());

    RunWith({"--rotator-speed", "4800"});
    EXPECT_EQ(form->Rotor1->Config(),
              (qthrotator::RotatorConfig{601, "/nonexistent/ttyUSB9", 4800}));
    EXPECT_TRUE(form->Rotor1->Follow->isChecked());
    EXPECT_TRUE(StripShows("Rotor: keine Verbindung zu /nonexistent/ttyUSB9"));

    form = NewWindow();
    EXPECT_EQ(form->Rotor1->Config(),
              (qthrotator::RotatorConfig{601, "/nonexistent/ttyUSB9", 9600}));
    EXPECT_FALSE(form->Rotor1->Follow->isChecked());
}

}  // namespace
