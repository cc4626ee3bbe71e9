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
#include "sky/trackingmenu.h"

void TForm1::CreateRotctldServer() {
    // Beside the loggers' rotator server, before "Stationen…" that holds its settings.
    Rotctld1 = new RotctldMenu(Rotor1->Menu, Station1->Settings, this);
    connect(Rotctld1, &RotctldMenu::Noted, Strip, &InfoStrip::SetTargetNote);
    connect(Rotctld1, &RotctldMenu::FaultChanged, this, [this](const QString& fault) {
        // A port taken (often by a rotctld behind the window) is said under the map.
        if (!fault.isEmpty()) Strip->SetTargetNote(fault);
    });
    connect(Rotctld1, &RotctldMenu::SaveFailed, Strip, &InfoStrip::SetTargetNote);
    connect(Rotctld1, &RotctldMenu::SettingIgnored, Strip, &InfoStrip::AddIgnoredPort);
    // Both go the same way to the rotator (range, limits, offset, deadband): an azimuth-only one
    // takes the bearing alone, as it always has, and clients are told elevation 0.
    connect(Rotctld1, &RotctldMenu::TurnRequested, Rotor1,
            [this](double bearing, double elevation) {
                if (Rotor1->HasElevation())
                    Rotor1->PointTo(bearing, elevation);
                else
                    Rotor1->TurnToHeading(bearing);
            });
    connect(Rotor1, &RotatorMenu::ElevationChanged, Rotctld1, &RotctldMenu::SetElevation);
    connect(Rotor1, &RotatorMenu::HeadingsChanged, Rotctld1, &RotctldMenu::SetRotatorState);
    // While the moon or the sun is followed the antenna stays on it, as a calculation with
    // "Nachführen" does: clients' turns are noted, not carried out. A client's stop ends the
    // following and stops the antenna.
    connect(Tracking1, &TrackingMenu::Started, Rotctld1, [this](sky::Body body) {
        Rotctld1->Hold(body == sky::Body::Moon ? Tracking1->FollowMoon->text()
                                               : Tracking1->FollowSun->text());
    });
    connect(Tracking1, &TrackingMenu::Stopped, Rotctld1, [this] { Rotctld1->Hold({}); });
    connect(Rotctld1, &RotctldMenu::StopRequested, Tracking1, &TrackingMenu::StopTracking);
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
