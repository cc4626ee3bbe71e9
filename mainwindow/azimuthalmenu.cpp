// The "Azimut" menu, its entry "Azimutal-Karte" and the beam map window it opens. The window, and
// with it the shorelines, are made when the entry is first chosen: nothing of the beam map is
// loaded at start-up.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "azimuthal/beamwindow.h"
#include "engine/pathfigures.h"
#include "mainwindow/qthunit.h"
#include "toolkit/cp1252.h"

void TForm1::CreateAzimuthalMenu() {
    QMenu* azimut = menuBar()->addMenu("Azimut");
    azimut->setObjectName("AzimutMenu");
    Azimut1 = azimut->addAction("Azimutal-Karte");
    Azimut1->setObjectName("Azimut1");
    connect(Azimut1, &QAction::triggered, this,
            [this] { Guarded([this] { Azimut1Click(Azimut1); }); });
    CreateBeamChartEntry(azimut);
}

void TForm1::Azimut1Click(QObject* /*Sender*/) {
    if (!BeamWindow1) {
        BeamWindow1 = new azimuthal::BeamWindow(this);
        // As on the main map: a release fills the target field, a double click calculates.
        BeamWindow1->onTargetPicked = [this](const QString& locator) { Edit2->setText(locator); };
        BeamWindow1->onCalculate = [this](const QString& locator) {
            Guarded([&] {
                char Key = 13;
                Edit2->setText(locator);
                Edit2KeyPress(Edit2, Key);
            });
        };
        UpdateBeamMap();
    }
    BeamWindow1->show();
    BeamWindow1->raise();
    BeamWindow1->activateWindow();
}

void TForm1::UpdateBeamMap() {
    if (!BeamWindow1) return;
    // The target is the last one calculated, and only when that calculation went through.
    // A callsign is no position text: the beam map gets the position it stood for.
    QString target = FromCp1252(TargetText);
    qthber::GeoPosition typed;
    if (PathOk && PositionOk &&
        !qthber::ResolveAnyForm(TargetText, qthber::AcceptedForms::Window, typed)) {
        target = QStringLiteral("%1/%2")
                     .arg(static_cast<double>(LastPosition.Lon), 0, 'f', 6)
                     .arg(static_cast<double>(LastPosition.Lat), 0, 'f', 6);
    }
    BeamWindow1->ShowPlaces(Edit1->text(), target, PathOk && PositionOk);
}
