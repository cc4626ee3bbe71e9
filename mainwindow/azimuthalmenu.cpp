// The "Azimut" menu, its entry "Azimutal-Karte" and the beam map window it opens. The window, and
// with it the shorelines, are made when the entry is first chosen: nothing of the beam map is
// loaded at start-up.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

#include "azimuthal/beamwindow.h"
#include "engine/pathfigures.h"
#include "mainwindow/greylinelayer.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/spotmenu.h"
#include "toolkit/cp1252.h"

namespace {

std::optional<double> Known(double degrees) {
    return std::isfinite(degrees) ? std::optional<double>(degrees) : std::nullopt;
}

}  // namespace

void TForm1::CreateAzimuthalMenu() {
    QMenu* azimut = menuBar()->addMenu(tr("Azimut"));
    azimut->setObjectName("AzimutMenu");
    Azimut1 = azimut->addAction(tr("Azimutal-Karte"));
    Azimut1->setObjectName("Azimut1");
    connect(Azimut1, &QAction::triggered, this,
            [this] { Guarded([this] { Azimut1Click(Azimut1); }); });
    connect(Rotor1, &RotatorMenu::HeadingsChanged, this, [this](double heading, double target) {
        rotatorHeading_ = heading;
        rotatorTarget_ = target;
        UpdateBeamOnMap();
    });
    connect(Rotor1, &RotatorMenu::BeamWidthChanged, this, [this] { UpdateBeamOnMap(); });
    CreateGreyline(azimut);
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
        UpdateBeamOnMap();
        BeamWindow1->ShowSun(Greyline->Sun());
        BeamWindow1->ShowSpots(Spots1->Marks());
    }
    BeamWindow1->show();
    BeamWindow1->raise();
    BeamWindow1->activateWindow();
}

void TForm1::UpdateBeamMap() {
    if (!BeamWindow1) return;
    // The positions the window itself calculates with, the texts only as their names. The home
    // as the pointer readout resolves it; the target is the one the figures are of, also after a
    // text that was refused.
    std::optional<azimuthal::BeamWindow::Place> home, target;
    if (const qthber::GeoPosition* position = PointerHome()) home = {{*position, Edit1->text()}};
    if (PositionOk && !lastTarget_.isEmpty()) target = {{LastPosition, lastTarget_}};
    BeamWindow1->ShowPlaces(home, target);
}

void TForm1::UpdateBeamOnMap() {
    if (!BeamWindow1) return;
    BeamWindow1->ShowBeam({Known(rotatorHeading_), Known(rotatorTarget_), Rotor1->BeamWidth()});
}
