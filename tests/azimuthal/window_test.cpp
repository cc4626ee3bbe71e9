// The beam map window: opened from the main window's menu, following its home field and
// calculations, filling its target field from the pointer, keeping its picture between redraws.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "azimuthal/beamwindow.h"
#include "dialogs/rotatordialog.h"
#include "mainwindow/rotatormenu.h"
#include "rotator/rotatorsettings.h"
#include "tests/fullstorage.h"
#include "tests/window/windowfixture.h"

namespace {

class BeamWindowTest : public WindowTest {
protected:
    azimuthal::BeamWindow* Open() {
        form->Azimut1->trigger();
        return form->BeamWindow1;
    }
    // The device point at bearing and distance from the centre of the window's disc.
    static QPoint At(azimuthal::BeamWindow* w, double bearingDeg, double km) {
        const azimuthal::DiscPlacement disc = w->View()->Disc();
        const azimuthal::DiscPoint p = azimuthal::FromPolar(bearingDeg, km);
        return QPointF(disc.Centre.x() + p.X * disc.Radius, disc.Centre.y() - p.Y * disc.Radius)
            .toPoint();
    }
    void Enter(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }
};

TEST_F(BeamWindowTest, MenuEntryComesLastAndMakesTheWindowOnlyWhenChosen) {
    QAction* menu = form->menuBar()->actions().last();
    EXPECT_EQ(menu->text(), "Azimut");
    ASSERT_NE(menu->menu(), nullptr);
    EXPECT_EQ(menu->menu()->actions().first(), form->Azimut1);
    EXPECT_EQ(form->Azimut1->text(), "Azimutal-Karte");
    EXPECT_EQ(form->BeamWindow1, nullptr);  // nothing of the beam map before it is asked for
    azimuthal::BeamWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("JO43VX – Azimutal-Karte"));
    EXPECT_TRUE(w->isWindow());
    form->Azimut1->trigger();  // chosen again: the same window
    EXPECT_EQ(form->BeamWindow1, w);
}

TEST_F(BeamWindowTest, FollowsTheHomeFieldOnEnterAndTheLastCalculation) {
    form->Edit1->setText("JO43VX");
    azimuthal::BeamWindow* w = Open();
    ASSERT_TRUE(w->Map().HasHome());
    EXPECT_NEAR(double(w->Map().Home().Lon), 9.7917, 1e-4);
    EXPECT_FALSE(w->Map().TargetPath());
    const int projections = w->Map().ProjectionCount();

    form->Edit1->setText("FN20XR");  // typed, not yet entered: the map stays
    EXPECT_NEAR(double(w->Map().Home().Lon), 9.7917, 1e-4);
    Enter(form->Edit1);
    EXPECT_NEAR(double(w->Map().Home().Lon), -74.0417, 1e-4);
    EXPECT_EQ(w->Map().ProjectionCount(), projections + 1);

    form->Edit1->setText("JO43VX");
    Enter(form->Edit1);
    form->Edit2->setText("JO62QM");
    Enter(form->Edit2);
    const auto path = w->Map().TargetPath();
    ASSERT_TRUE(path);
    EXPECT_NEAR(double(path->DistanceKm), 288.1171, 1e-4);
    EXPECT_NEAR(double(path->BearingDeg), 122.7781, 1e-4);
    // The same home again: the projection is kept.
    EXPECT_EQ(w->Map().ProjectionCount(), projections + 2);

    form->Edit2->setText("no place");  // refused: the last good target stays
    Enter(form->Edit2);
    ASSERT_TRUE(w->Map().TargetPath());
    EXPECT_NEAR(double(w->Map().TargetPath()->DistanceKm), 288.1171, 1e-4);
}

TEST_F(BeamWindowTest, PointerReadsOutAndFillsTheTargetFieldAndCalculates) {
    form->Edit1->setText("JO43VX");
    azimuthal::BeamWindow* w = Open();
    w->resize(700, 760);
    QTest::qWait(0);
    // 5000 km away at 120 degrees (a pixel is about 70 km here).
    const QPoint point = At(w, 120, 5000);
    QTest::mouseMove(w->View(), point);
    const QStringList parts = w->ReadoutLabel()->text().split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 6) << w->ReadoutLabel()->text().toStdString();
    EXPECT_EQ(parts[0], "Winkel");
    EXPECT_NEAR(parts[1].chopped(1).toDouble(), 120, 1.0);
    EXPECT_EQ(parts[2], "Entfernung");
    EXPECT_NEAR(parts[3].toDouble(), 5000, 80);
    const QString locator = parts[5];
    EXPECT_EQ(locator.size(), 6);

    QTest::mouseClick(w->View(), Qt::LeftButton, {}, point);
    EXPECT_EQ(form->Edit2->text(), locator);
    EXPECT_EQ(form->Label2->text(), "");  // a release only fills the field
    QTest::mouseClick(w->View(), Qt::RightButton, {}, At(w, 200, 3000));
    EXPECT_EQ(form->Edit2->text(), locator);  // only the left button picks a target

    // A double click calculates: Sydney, far away to the east.
    const QPoint sydney = At(w, 72.0, 16300);
    QTest::mouseDClick(w->View(), Qt::LeftButton, {}, sydney);
    EXPECT_FALSE(form->Label2->text().isEmpty());
    ASSERT_TRUE(w->Map().TargetPath());
    EXPECT_NEAR(double(w->Map().TargetPath()->DistanceKm), 16300, 60);
    EXPECT_NEAR(double(w->Map().TargetPath()->BearingDeg), 72.0, 0.5);
}

TEST_F(BeamWindowTest, KeepsItsPictureUntilTheHomeOrTheSizeChanges) {
    form->Edit1->setText("JO43VX");
    azimuthal::BeamWindow* w = Open();
    w->resize(600, 660);
    QImage shot = w->View()->grab().toImage();
    const int renders = w->View()->BaseRenders();
    ASSERT_GE(renders, 1);
    // Pointer moves and a new target line: drawn over the kept picture.
    QTest::mouseMove(w->View(), QPoint(100, 100));
    form->Edit2->setText("JO62QM");
    Enter(form->Edit2);
    shot = w->View()->grab().toImage();
    EXPECT_EQ(w->View()->BaseRenders(), renders);
    // A new size draws it anew.
    w->resize(640, 700);
    shot = w->View()->grab().toImage();
    EXPECT_EQ(w->View()->BaseRenders(), renders + 1);
    // The disc's centre is the home point: the path colour, where the short path starts.
    const azimuthal::DiscPlacement disc = w->View()->Disc();
    EXPECT_EQ(shot.pixel(disc.Centre.toPoint()), azimuthal::kPath);
}

// The window takes the positions the main window calculated with; the texts only name them, in
// the title and beside the target's marker.
TEST_F(BeamWindowTest, TitleAndTargetNameComeFromTheFieldsAndThePositionsFromTheCalculation) {
    form->Edit1->setText("fn20xr");
    azimuthal::BeamWindow* w = Open();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("FN20XR – Azimutal-Karte"));
    form->Edit1->setText("+9.791667/+53.979167");
    Enter(form->Edit1);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("+9.791667/+53.979167 – Azimutal-Karte"));
    form->Edit1->setText("no place");  // refused: map and title stay
    Enter(form->Edit1);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("+9.791667/+53.979167 – Azimutal-Karte"));
    EXPECT_NEAR(double(w->Map().Home().Lon), 9.791667, 1e-6);

    form->Edit1->setText("jo43vx");
    form->Edit2->setText("jo62qm");
    Enter(form->Edit2);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("JO43VX – Azimutal-Karte"));
    EXPECT_EQ(w->Map().TargetLabelText(), "JO62QM");
    ASSERT_TRUE(w->Map().TargetPath());
    EXPECT_NEAR(double(w->Map().TargetPath()->DistanceKm), 288.1171, 1e-4);
}

// The rotator's heading and target reach the beam map as the strip's text does, with the beam
// width from the settings; an unknown heading (NaN) shows no wedge.
TEST_F(BeamWindowTest, ShowsTheRotatorsBeamWithTheSetWidth) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    emit form->Rotor1->HeadingsChanged(120.5, 300.0);  // before the window exists
    azimuthal::BeamWindow* w = Open();
    azimuthal::BeamMap::Beam beam = w->Map().CurrentBeam();
    EXPECT_EQ(beam.Heading, 120.5);
    EXPECT_EQ(beam.Target, 300.0);
    EXPECT_EQ(beam.Width, 60);  // nothing set
    // A new width saved in the rotator settings.
    form->Rotor1->Settings->trigger();
    ASSERT_NE(form->Rotor1->Dialog, nullptr);
    rotator::RotatorSettings settings = form->Rotor1->Saved();
    settings.BeamWidth = 25;
    form->Rotor1->Dialog->SetSettings(settings);
    form->Rotor1->Dialog->accept();
    emit form->Rotor1->HeadingsChanged(std::nan(""), 300.0);  // a fault: no heading known
    beam = w->Map().CurrentBeam();
    EXPECT_FALSE(beam.Heading);
    EXPECT_EQ(beam.Target, 300.0);
    EXPECT_EQ(beam.Width, 25);
    emit form->Rotor1->HeadingsChanged(std::nan(""), std::nan(""));  // no rotator
    EXPECT_FALSE(w->Map().CurrentBeam().Heading);
    EXPECT_FALSE(w->Map().CurrentBeam().Target);
}

TEST_F(BeamWindowTest, SavesAllThreeKinds) {
    form->Edit1->setText("JO43VX");
    azimuthal::BeamWindow* w = Open();
    for (const char* name : {"w.png", "w.svg", "w.pdf"}) {
        QString error;
        EXPECT_TRUE(w->SaveTo(dir.filePath(name), error)) << name << error.toStdString();
        EXPECT_GT(QFileInfo(dir.filePath(name)).size(), 1000) << name;
    }
    EXPECT_EQ(QImage(dir.filePath("w.png")).width(), 1000);
}

// Through the button over an old file: the file dialog, its question whether to replace the
// file, then the error box with the reason; the old file stays as it was.
TEST_F(BeamWindowTest, AFailedSaveShowsTheErrorBoxAndKeepsTheOldFile) {
    form->Edit1->setText("JO43VX");
    azimuthal::BeamWindow* w = Open();
    const QString path = dir.filePath("old.png");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString shown;
    QTimer answer;
    int ticks = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (++ticks > 3000) {  // bounded: a dialog that never answers fails the test, not CI
            ADD_FAILURE() << "no answer from " << (modal ? modal->metaObject()->className() : "-");
            if (modal) QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // selectFile leaves the name field alone while it has the focus (the user may be
            // typing there); once the window is active, it has.
            if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
            dialog->selectFile(path);
            // Queued: the dialog's question runs its own loop, in which this timer must fire too.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* replace = box->button(QMessageBox::Yes)) {
                QMetaObject::invokeMethod(replace, "click", Qt::QueuedConnection);
                return;
            }
            shown = box->text();
            box->accept();
            answer.stop();
        }
    });
    answer.start(10);
    WithFileSizeLimit(4096, [&] { w->SaveButton()->click(); });
    EXPECT_EQ(shown.toStdString(), "Stream-Write-Fehler");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

}  // namespace
