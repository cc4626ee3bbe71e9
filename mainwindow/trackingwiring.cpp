// The window's side of the moon and the sun: following one (the home position from Edit1, the
// steps to the rotator, the note in the strip, and that following WSJT-X and following a body
// exclude each other), and the moon's figures in the strip after a calculation.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <cmath>
#include <memory>

#include "engine/pathfigures.h"
#include "mainwindow/greylinelayer.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/moonlayer.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/rotatormenu.h"
#include "mainwindow/stationmenu.h"
#include "sky/trackingmenu.h"
#include "toolkit/cp1252.h"

void TForm1::WireTracking() {
    Moon = new MoonLayer(Karte1, europa, Karte1->parentWidget());
    // Over the maps, under the greyline, the grid, the letters and the drawing layer.
    Moon->stackUnder(Greyline);
    Moon->Now = [this] { return Greyline->Now(); };
    if (auto* azimut = menuBar()->findChild<QMenu*>("AzimutMenu")) {
        Mond1 = azimut->addAction(tr("Mond"));
        Mond1->setObjectName("Mond1");
        Mond1->setCheckable(true);
    }
    const auto showMoon = [this] {
        Moon->SetOn((Mond1 && Mond1->isChecked()) || Tracking1->Following() == sky::Body::Moon);
    };
    if (Mond1) connect(Mond1, &QAction::toggled, this, showMoon);
    connect(Tracking1, &TrackingMenu::Started, this, showMoon);
    connect(Tracking1, &TrackingMenu::Stopped, this, showMoon);
    connect(Tracking1, &TrackingMenu::HomeWanted, this, [this] {
        const std::optional<qthber::GeoPosition> home = qthber::ResolveAnyForm(
            ToCp1252(Edit1->text()), qthber::AcceptedForms::AnyLocatorLength);
        if (home)
            Tracking1->SetHome(static_cast<double>(home->Lon), static_cast<double>(home->Lat));
        else
            Tracking1->SetHome(std::nullopt, std::nullopt);
        Tracking1->SetDeadband(Rotor1->Config().Turn.Deadband);
    });
    // While a body is followed, a calculation does not turn the antenna away from it: following
    // calculations ("Nachführen") pauses for as long, unsaved, and comes back after.
    auto followPaused = std::make_shared<bool>(false);
    connect(Tracking1, &TrackingMenu::Started, this, [this, followPaused] {
        if (Station1->FollowWsjtx->isChecked()) Station1->FollowWsjtx->trigger();
        if (Rotor1->Follow->isChecked()) {
            *followPaused = true;
            Rotor1->Follow->setChecked(false);
        }
    });
    connect(Tracking1, &TrackingMenu::Stopped, this, [this, followPaused] {
        if (*followPaused) Rotor1->Follow->setChecked(true);
        *followPaused = false;
    });
    connect(Station1->FollowWsjtx, &QAction::triggered, this, [this](bool on) {
        if (on) Tracking1->StopTracking();
    });
    connect(Tracking1, &TrackingMenu::PointRequested, Rotor1, &RotatorMenu::PointTo);
    connect(Tracking1, &TrackingMenu::Stopped, this, [this] {
        if (Rotor1->Saved().ParkOnClose)
            Rotor1->TurnToHeading(Rotor1->Saved().Park);
        else
            Rotor1->Stop->trigger();
    });
    connect(Tracking1, &TrackingMenu::NoteChanged, Strip, &InfoStrip::SetTargetNote);
}

void TForm1::ShowMoonFigures(const qthber::GeoPosition& home, const qthber::GeoPosition& target) {
    const modules::ModuleStatus libnova = sky::MoonAvailable();
    if (!libnova.Available) {
        Strip->SetMoonFigures(tr("Mond") + QStringLiteral(": ") +
                              QString::fromStdString(libnova.Error));
        return;
    }
    // One lunar position for both places, at the moment the maps and the sun's times show.
    const sky::GeocentricPlace moon = sky::GeocentricMoonAt(Greyline->Now());
    const auto figures = [&](const qthber::GeoPosition& p) {
        const sky::HorizonPosition seen =
            sky::SeenFrom(moon, static_cast<double>(p.Lon), static_cast<double>(p.Lat));
        const auto degrees = [](double value) {
            const double tenths = std::round(value * 10) / 10;
            return QString::number(tenths == 0 ? 0.0 : tenths, 'f', 1) + u'°';
        };
        // Rounded before 360 becomes 0, as the rotator's figures.
        const double az = std::round(seen.AzimuthDeg * 10) / 10;
        return degrees(az >= 360 ? az - 360 : az) + u'/' + degrees(seen.ElevationDeg);
    };
    Strip->SetMoonFigures(tr("Mond Home %1 Ziel %2").arg(figures(home), figures(target)));
}

void TForm1::TrackForThisRun(const QString& body) {
    // Queued: the home field is read once the window is shown and the rotator opened.
    const sky::Body which = body == QLatin1String("sun") ? sky::Body::Sun : sky::Body::Moon;
    QMetaObject::invokeMethod(
        this, [this, which] { Tracking1->Start(which); }, Qt::QueuedConnection);
}
