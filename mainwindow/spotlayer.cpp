#include "mainwindow/spotlayer.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "azimuthal/beammap.h"
#include "engine/pathfigures.h"

namespace {

constexpr double kEarthRadiusKm = 6371.0;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The point `km` from `from` along the great circle leaving it at `bearing`.
qthber::GeoPosition Along(const qthber::GeoPosition& from, double bearing, double km) {
    const double lat1 = double(from.Lat) * kDeg, lon1 = double(from.Lon) * kDeg;
    const double d = km / kEarthRadiusKm, b = bearing * kDeg;
    const double lat2 =
        std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(b));
    const double lon2 = lon1 + std::atan2(std::sin(b) * std::sin(d) * std::cos(lat1),
                                          std::cos(d) - std::sin(lat1) * std::sin(lat2));
    qthber::GeoPosition p;
    p.Lat = lat2 / kDeg;
    p.Lon = std::remainder(lon2 / kDeg, 360.0);
    return p;
}

}  // namespace

SpotLayer::SpotLayer(QWidget* worldMap, QWidget* europeMap, QWidget* parent)
    : QWidget(parent), world_(worldMap), europe_(europeMap) {
    setObjectName("SpotLayer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    world_->installEventFilter(this);
    europe_->installEventFilter(this);
    hide();
}

void SpotLayer::SetSpots(std::vector<azimuthal::SpotMark> spots) {
    spots_ = std::move(spots);
    dirty_ = true;
    Follow();
    update();
}

void SpotLayer::SetBeam(double heading, double width,
                        const std::optional<qthber::GeoPosition>& home) {
    heading_ = heading;
    width_ = width;
    home_ = home;
    dirty_ = true;
    Follow();
    update();
}

MapMode SpotLayer::Mode() const {
    return !europe_->isHidden() ? MapMode::EuropeMode : MapMode::WorldMode;
}

void SpotLayer::Follow() {
    QWidget* map = !europe_->isHidden() ? europe_ : !world_->isHidden() ? world_ : nullptr;
    if (!map || (spots_.empty() && !ShowsBeam())) {
        hide();
        return;
    }
    if (geometry() != map->geometry()) dirty_ = true;  // the other map: other pixels
    setGeometry(map->geometry());
    show();
}

bool SpotLayer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == world_ || watched == europe_) &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        Follow();
    return QWidget::eventFilter(watched, event);
}

void SpotLayer::paintEvent(QPaintEvent* event) {
    if (dirty_ || picture_.size() != size()) Render();
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

void SpotLayer::Render() {
    dirty_ = false;
    picture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing, true);
    const MapMode mode = Mode();
    const auto pixel = [mode](const qthber::GeoPosition& p) {
        const PixelPoint px = PositionToPixel(p, mode);
        return QPointF(double(px.X), double(px.Y));
    };
    if (ShowsBeam()) {
        // Sampled every 200 km to the antipode; a segment across the map's edge is left out.
        const double w = std::clamp(width_, 1.0, 360.0);
        for (const double offset : {-w / 2, 0.0, w / 2}) {
            QPainterPath line;
            QPointF last = pixel(*home_);
            line.moveTo(last);
            for (double km = 200; km <= 20000; km += 200) {
                const QPointF at = pixel(Along(*home_, heading_ + offset, km));
                if (std::abs(at.x() - last.x()) > width() / 2.0)
                    line.moveTo(at);
                else
                    line.lineTo(at);
                last = at;
            }
            painter.setPen(QPen(QColor(azimuthal::kBeamEdge), offset == 0 ? 2 : 1,
                                offset == 0 ? Qt::SolidLine : Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(line);
        }
    }
    const QRectF area = rect();
    for (const azimuthal::SpotMark& spot : spots_) {
        const QPointF at = pixel(spot.Position);
        if (!area.adjusted(-8, -8, 8, 8).contains(at)) continue;
        bool inBeam = false;
        if (ShowsBeam()) {
            const qthber::PathFigures f = qthber::PathFiguresBetween(*home_, spot.Position);
            inBeam = azimuthal::InBeam(double(f.Path.BearingDeg), heading_, width_);
        }
        azimuthal::PaintSpotMark(painter, at, spot, 7, inBeam);
    }
}
