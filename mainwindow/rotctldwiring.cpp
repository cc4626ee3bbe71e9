// The rotctld server's requests carried out on the window's own rotator path: range, limits,
// offset and deadband (RotatorMenu and its worker), the park heading, the strip.
#include <QAction>
#include <QMenu>

#include "dialogs/stationdialog.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/rotctldmenu.h"
#include "mainwindow/stationmenu.h"

void TForm1::CreateRotctldServer() {
    // Beside the loggers' rotator server, before "Stationen…" that holds its settings.
    Rotctld1 = new RotctldMenu(Rotor1->Menu, Station1->Settings, this);
    connect(Rotctld1, &RotctldMenu::Noted, Strip, &InfoStrip::SetTargetNote);
    connect(Rotctld1, &RotctldMenu::FaultChanged, this, [this](const QString& fault) {
        // A port taken (often by a rotctld behind the window) is said under the map.
        if (!fault.isEmpty()) Strip->SetTargetNote(fault);
    });
    // The rotator turns in azimuth only: the elevation a client asks for is taken and left, and
    // clients are told 0. A rotator with elevation takes it here and reports it below.
    connect(Rotctld1, &RotctldMenu::TurnRequested, Rotor1,
            [this](double bearing, double /*elevation*/) { Rotor1->TurnToHeading(bearing); });
    connect(Rotor1, &RotatorMenu::HeadingsChanged, Rotctld1, [this](double heading, double target) {
        Rotctld1->SetRotatorState(heading, target, 0.0);
    });
    connect(Rotctld1, &RotctldMenu::StopRequested, Rotor1->Stop, &QAction::trigger);
    connect(Rotctld1, &RotctldMenu::ParkRequested, Rotor1->Park, &QAction::trigger);
    // Its rows in "Stationen…": filled when the dialog is made.
    connect(Station1->Settings, &QAction::triggered, Rotctld1, [this] {
        StationDialog* dialog = Station1->Dialog;
        if (!dialog || dialog->property("rotctldRows").toBool()) return;
        dialog->setProperty("rotctldRows", true);
        Rotctld1->Edit(dialog->Rotctld, dialog);
    });
}
