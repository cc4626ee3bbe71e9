#include "mainwindow/moonlayer.h"

#include <QDateTime>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {

struct Mapping {
    double perDegree, lonAtX0, latAtY0;
};

// Pixel centres in degrees, as GreylineShade has them.
Mapping MappingOf(MapMode mode) {
    const bool world = mode == MapMode::WorldMode;
    const double perDegree = world ? 2 : 8;
    return {perDegree, world ? -180 + 0.5 / perDegree : (16 + 0.5) / perDegree - 20,
            world ? 90 - 0.5 / perDegree : 77 - (19 + 0.5) / perDegree};
}

}  // namespace

QPoint MoonShadePixel(double lonDeg, double latDeg, MapMode mode) {
    const Mapping m = MappingOf(mode);
    return {static_cast<int>(std::lround((lonDeg - m.lonAtX0) * m.perDegree)),
            static_cast<int>(std::lround((m.latAtY0 - latDeg) * m.perDegree))};
}

QImage MoonShade(const sky::GeocentricPlace& moon, MapMode mode) {
    QImage image(720, 360, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (std::isnan(moon.Lon)) return image;
    const Mapping m = MappingOf(mode);
    // A pale yellow wash, premultiplied: the map stays readable under it.
    const QRgb tint = qRgba(40, 40, 24, 40);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double lat = m.latAtY0 - y / m.perDegree;
        for (int x = 0; x < image.width(); ++x) {
            if (sky::SeenFrom(moon, m.lonAtX0 + x / m.perDegree, lat).ElevationDeg > 0)
                line[x] = tint;
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint centre = MoonShadePixel(moon.Lon, moon.Lat, mode);
    painter.setPen(QPen(QColor(255, 255, 255), 2));
    painter.setBrush(QColor(255, 255, 210));
    painter.drawEllipse(centre, 4, 4);
    return image;
}

MoonLayer::MoonLayer(QWidget* worldMap, QWidget* europeMap, QWidget* parent)
    : QWidget(parent),
      Now([] { return QDateTime::currentSecsSinceEpoch() / 60 * 60; }),
      world_(worldMap),
      europe_(europeMap) {
    setObjectName("MoonLayer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // A minute moves the moon's region by a quarter of a degree: half a pixel of the world map.
    timer_.setInterval(60000);
    connect(&timer_, &QTimer::timeout, this, &MoonLayer::Follow);
    world_->installEventFilter(this);
    europe_->installEventFilter(this);
    hide();
}

void MoonLayer::SetOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    Follow();
}

void MoonLayer::Follow() {
    QWidget* map = !europe_->isHidden() ? europe_ : !world_->isHidden() ? world_ : nullptr;
    if (!on_ || !map || !sky::MoonAvailable().Available) {
        timer_.stop();
        hide();
        return;
    }
    if (!timer_.isActive()) timer_.start();
    const MapMode mode = map == europe_ ? MapMode::EuropeMode : MapMode::WorldMode;
    const std::int64_t now = Now();
    if (shade_.isNull() || shadeTime_ != now || shadeMode_ != mode) {
        shade_ = MoonShade(sky::GeocentricMoonAt(now), mode);
        shadeTime_ = now;
        shadeMode_ = mode;
        update();
    }
    setGeometry(map->geometry());
    show();
}

void MoonLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), shade_, event->rect());
}

bool MoonLayer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == world_ || watched == europe_) &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        Follow();
    return QWidget::eventFilter(watched, event);
}
