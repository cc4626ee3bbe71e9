// The pointer over the drawing layer: the locator and coordinates under it, its bearing and
// distance from home, a release fills a field, a double click calculates to that point.
#include <QLabel>
#include <QLineEdit>

#include "engine/qthber.h"
#include "mainwindow/infostrip.h"
#include "mainwindow/pointerreadout.h"
#include "mainwindow/qthunit.h"
#include "toolkit/cp1252.h"

namespace {

QString LocatorAt(const qthber::GeoPosition& position) {
    std::string locator;
    qthber::PositionToMaidenhead(locator, position.Lon, position.Lat);
    // The world map's top row is +90 (and +180 its east edge): there the pointer names, and a
    // click puts, the last cell as qthcalc prints it, a locator the calculation accepts. Off the
    // map (a drag past its edge) the text stays as the engine writes it.
    if (position.Lon >= -180 && position.Lon <= 180 && position.Lat >= -90 && position.Lat <= 90)
        qthber::ClampToLastCell(locator);
    return FromCp1252(locator);
}

}  // namespace

const qthber::GeoPosition* TForm1::PointerHome() {
    // Resolved again only when the home text has changed since the last move.
    const QString text = Edit1->text();
    if (!pointerHome_.valid || text != pointerHome_.text) {
        pointerHome_.text = text;
        const std::optional<qthber::GeoPosition> home =
            qthber::ResolveAnyForm(ToCp1252(text), qthber::AcceptedForms::AnyLocatorLength);
        pointerHome_.ok = home.has_value();
        if (home) pointerHome_.position = *home;
        pointerHome_.valid = true;
    }
    return pointerHome_.ok ? &pointerHome_.position : nullptr;
}

QString TForm1::PointerReadoutText(const qthber::GeoPosition& position) {
    const qthber::GeoPosition* home = PointerHome();
    if (!home) return {};
    qthber::PathResult path;
    qthber::GreatCirclePath(home->Lon, home->Lat, position.Lon, position.Lat, path.DistanceKm,
                            path.BearingDeg);
    return PointerReadout(path);
}

QString PointerReadout(const qthber::PathResult& path) {
    // One decimal: a map pixel spans half a degree (an eighth on the Europe map), so the point
    // under the pointer is only that exact; more digits would flicker without meaning anything.
    return TForm1::tr("Zeiger %1° %2 km")
        .arg(QString::fromLatin1(qthber::FormatFixed(path.BearingDeg, 1)),
             QString::fromLatin1(qthber::FormatFixed(path.DistanceKm, 1)));
}

void TForm1::zeichneMouseMove(QObject* /*Sender*/, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
    const qthber::GeoPosition position = PixelToPosition(X, Y, CurrentMapMode());
    Label14->setText(LocatorAt(position));
    Label13->setText(FromCp1252(qthber::PositionToDmsText(position.Lon, position.Lat)));
    Strip->SetPointerReadout(PointerReadoutText(position));
}

void TForm1::zeichneMouseUp(QObject* /*Sender*/, Qt::MouseButton Button,
                            Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
    Label14->setText(LocatorAt(PixelToPosition(X, Y, CurrentMapMode())));
    // Setting a field's text raises no key event, so the home file is not written here. A
    // release only fills the field: the double click, or Enter, calculates.
    (Button == Qt::LeftButton ? Edit2 : Edit1)->setText(Label14->text());
}

void TForm1::zeichneDblClick(QObject* /*Sender*/) { CalculateTarget(Label14->text()); }
