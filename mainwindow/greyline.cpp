// "Graulinie" in the Azimut menu: the greyline on the world, Europe and beam maps, and the sun's
// times in the strip after a calculation.
#include <QAction>
#include <QMenu>
#include <optional>

#include "azimuthal/beamwindow.h"
#include "mainwindow/greylinelayer.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/moonfigurestext.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/suntimestext.h"
#include "sky/skyposition.h"
#include "sun/sunevents.h"
#include "sun/sunposition.h"

void TForm1::CreateGreyline(QMenu* azimut) {
    Greyline = new GreylineLayer(Karte1, europa, Karte1->parentWidget());
    // Over the maps, under the grid, the letters and the drawing layer.
    Greyline->stackUnder(Gitter);
    Greyline->onSunChanged = [this] {
        if (BeamWindow1) BeamWindow1->ShowSun(Greyline->Sun());
    };
    Graulinie1 = azimut->addAction(tr("Graulinie"));
    Graulinie1->setObjectName("Graulinie1");
    Graulinie1->setCheckable(true);
    connect(Graulinie1, &QAction::toggled, this,
            [this] { Guarded([this] { Graulinie1Click(Graulinie1); }); });
}

void TForm1::Graulinie1Click(QObject* /*Sender*/) { Greyline->SetOn(Graulinie1->isChecked()); }

void TForm1::ShowGreylineAt(std::int64_t unixSeconds) {
    Greyline->SetFixedTime(unixSeconds);
    Graulinie1->setChecked(true);
}

void TForm1::ShowSunTimes(const qthber::GeoPosition& home, const qthber::GeoPosition& target) {
    // The UTC date of the moment the maps show: today, or that of --time. The date's sun costs
    // some milliseconds and serves every calculation that day.
    static std::optional<sun::SunTrack> kept;
    // Without libnova's module every place would read as polar night: the strip says why instead.
    const modules::ModuleStatus libnova = sun::SunAvailable();
    if (!libnova.Available) {
        Strip->SetSunTimes(QStringLiteral("Sonne: ") + QString::fromStdString(libnova.Error));
        return;
    }
    const sun::CivilDate date = sun::UtcDateOf(Greyline->Now());
    if (!kept || kept->Date().Year != date.Year || kept->Date().Month != date.Month ||
        kept->Date().Day != date.Day)
        kept.emplace(date);
    const sun::SunTrack& track = *kept;
    const auto day = [&](const qthber::GeoPosition& p) {
        return track.DayAt(static_cast<double>(p.Lon), static_cast<double>(p.Lat));
    };
    Strip->SetSunTimes(SunTimesText(day(home), day(target)));
}

void TForm1::ShowMoonFigures(const qthber::GeoPosition& home, const qthber::GeoPosition& target) {
    const modules::ModuleStatus libnova = sky::MoonAvailable();
    if (!libnova.Available) {
        Strip->SetMoonFigures(tr("Mond") + QStringLiteral(": ") +
                              QString::fromStdString(libnova.Error));
        return;
    }
    // One lunar position for both places, at the moment the maps and the sun's times show.
    Strip->SetMoonFigures(MoonFiguresText(sky::GeocentricMoonAt(Greyline->Now()), home, target));
}
