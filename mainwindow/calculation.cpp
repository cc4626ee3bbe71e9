// The home field's Enter (store the home text) and the calculation command of the target field.
#include <QLabel>
#include <QLineEdit>

#include "callsign/targetnote.h"
#include "dialogs/unit1.h"
#include "engine/qthber.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/linedrawing.h"
#include "mainwindow/picturelayer.h"
#include "mainwindow/qthunit.h"
#include "mainwindow/rotatormenu.h"
#include "sky/trackingmenu.h"
#include "toolkit/cp1252.h"
#include "toolkit/errortext.h"

namespace {

constexpr char kEnter = 13;
const QString kHomeFile = QStringLiteral("configqth.dat");
const QString kBearingFile = QStringLiteral("qth.dat");

QString Fixed4(long double value) { return QString::fromLatin1(qthber::FormatFixed4(value)); }

// The strip's figures beside the window's own: the long way round on the same sphere, and the
// geodesic on the WGS84 ellipsoid that GPS and mapping tools give.
QString PathExtrasText(const qthber::PathFigures& figures) {
    const qthber::PathResult longPath = qthber::LongPath(figures.Path);
    const qthber::GeodesicFigures wgs84 = qthber::Wgs84Geodesic(figures.Home, figures.Target);
    // GeographicLib comes from a module: when it cannot be loaded the strip says why, not NAN.
    const modules::ModuleStatus geographicLib = qthber::Wgs84Available();
    if (!geographicLib.Available)
        return TForm1::tr("Long Path %1 km %2°   WGS84 nicht verfügbar: %3")
            .arg(Fixed4(longPath.DistanceKm), Fixed4(longPath.BearingDeg),
                 QString::fromStdString(geographicLib.Error));
    return QStringLiteral("Long Path %1 km %2°   WGS84 %3 km %4°")
        .arg(Fixed4(longPath.DistanceKm), Fixed4(longPath.BearingDeg), Fixed4(wgs84.DistanceKm),
             Fixed4(wgs84.AzimuthDeg));
}

}  // namespace

void TForm1::Edit1KeyPress(QObject* /*Sender*/, char& Key) {
    // Only Enter stores: after a calculation line 0 holds the bearing, and any other key would
    // put it into the home file.
    if (Key != kEnter) return;
    UpdateBeamMap();
    Memo1.ReplaceLine0(ToCp1252(Edit1->text()));
    Memo1.SaveToFile(kHomeFile);
}

void TForm1::Edit2KeyPress(QObject* /*Sender*/, char& Key) {
    if (Key != kEnter) return;
    const MapMode mode = CurrentMapMode();  // read once: the whole command uses one mapping
    HomeText = ToCp1252(Edit1->text());
    TargetText = ToCp1252(Edit2->text());

    // Both texts resolved once; the path both ways only when both are valid. Locators of 2, 4, 8
    // and 10 characters count as their cell's centre, as in qthcalc (FT8 exchanges 4).
    qthber::PathFigures figures =
        qthber::CalculatePathFigures(HomeText, TargetText, qthber::AcceptedForms::AnyLocatorLength);
    // A target in none of the position forms may be a callsign: its entity's centre. The note
    // says which entity, or why the call has none.
    Strip->SetTargetNote(callsign::ApplyCallsignTarget(
        figures, TargetText, callsign::CountryFileSource::Shared(),
        targetIsCall_ ? callsign::TextKind::Call : callsign::TextKind::Target));
    PathOk = figures.Ok();
    if (!PathOk) {
        // A rejected text changes nothing else: the labels, the strip's extras and "qth.dat"
        // keep the last good path, all of them the same one, and the note says whose they are.
        if (!lastTarget_.isEmpty()) {
            const QString refused = FromCp1252(figures.HomeOk ? TargetText : HomeText).toUpper();
            const QString kept =
                tr("nicht übernommen, die Werte sind weiter die von %1").arg(lastTarget_);
            const QString why = Strip->TargetNote();  // why a call has no place, if it is one
            Strip->SetTargetNote(why.isEmpty() ? refused + QStringLiteral(": ") + kept
                                               : why + QStringLiteral(" – ") + kept);
        }
        if (!HomeText.empty() && !quietReject_)
            if (TInfobox* notice = Notice()) notice->Show();
        return;
    }
    LastPath = figures.Path;
    Label2->setText(Fixed4(LastPath.DistanceKm));
    Label3->setText(Fixed4(LastPath.BearingDeg));
    Strip->SetPathExtras(PathExtrasText(figures));
    ShowSunTimes(figures.Home, figures.Target);
    ShowMoonFigures(figures.Home, figures.Target);
    // A body followed is aimed at from the home calculated, as the strip's figures are.
    if (Tracking1->Following())
        Tracking1->SetHome(static_cast<double>(figures.Home.Lon),
                           static_cast<double>(figures.Home.Lat));

    // A failed write ends the command here, with the new distance and bearing shown.
    Memo1.ReplaceLine0(ToCp1252(Label3->text()));
    Memo1.SaveToFile(kBearingFile);
    // LastPath still holds home to target here; the reverse path comes later.
    Rotor1->PathCalculated(LastPath);

    LastPosition = figures.Home;
    PositionOk = true;
    HomePixel = PositionToPixel(LastPosition, mode);
    Label6->setText(Fixed4(LastPosition.Lon));
    Label7->setText(Fixed4(LastPosition.Lat));

    LastPosition = figures.Target;
    lastTarget_ = FromCp1252(TargetText);
    Label8->setText(Fixed4(LastPosition.Lon));
    Label9->setText(Fixed4(LastPosition.Lat));
    TargetPixel = PositionToPixel(LastPosition, mode);

    // From here on the path kept is the way back, as the reverse bearing shown.
    LastPath = figures.Reverse;
    Label10->setText(Fixed4(LastPath.BearingDeg));

    const std::int32_t hx = RoundPixel(HomePixel.X);
    const std::int32_t hy = RoundPixel(HomePixel.Y);
    const std::int32_t tx = RoundPixel(TargetPixel.X);
    const std::int32_t ty = RoundPixel(TargetPixel.Y);

    Label13->setText(FromCp1252(qthber::PositionToDmsText(LastPosition.Lon, LastPosition.Lat)));
    // Drawn whether or not the layer is shown, on top of the earlier lines.
    DrawLine(zeichne->canvas(), hx, hy, tx, ty, QColor(255, 255, 0));
    zeichne->update();
    UpdateBeamMap();
}

void TForm1::CalculateTarget(const QString& target) {
    char Key = kEnter;
    Edit2->setText(target);
    Edit2KeyPress(Edit2, Key);
}

QString TForm1::CalculateFromStation(const QString& target, bool namedAsCall) {
    quietReject_ = true;
    targetIsCall_ = namedAsCall;
    QString fault;
    try {
        CalculateTarget(target);
    } catch (const ToolkitError& error) {
        fault = ErrorText(error);  // in the window's language, as the error box words it
    } catch (const std::exception& error) {
        fault = QString::fromUtf8(error.what());
    }
    quietReject_ = false;
    targetIsCall_ = false;
    return fault;
}
