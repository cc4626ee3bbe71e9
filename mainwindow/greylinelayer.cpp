#include "mainwindow/greylinelayer.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <vector>

#include "sun/sunposition.h"
#include "sun/terminator.h"

QImage GreylineShade(const sun::SubSolarPoint& sun, MapMode mode) {
    QImage image(720, 360, QImage::Format_ARGB32_Premultiplied);
    // Pixel centres in degrees, as the drawing layer's mapping places the lines: the world map
    // at 2 pixels a degree from 180 W, 90 N; the Europe picture at 8 a degree, its top-left
    // corner on pixel (16, 19) of the drawing layer, which lies at 20 W, 77 N.
    const bool world = mode == MapMode::WorldMode;
    const double perDegree = world ? 2 : 8;
    const double lonAtX0 = world ? -180 + 0.5 / perDegree : (16 + 0.5) / perDegree - 20;
    const double latAtY0 = world ? 90 - 0.5 / perDegree : 77 - (19 + 0.5) / perDegree;
    QRgb colours[4];
    for (int level = 0; level < 4; ++level)
        colours[level] = qRgba(0, 0, 0, sun::ShadeLevelAlpha(level));
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(image.width()));
    for (int y = 0; y < image.height(); ++y) {
        sun::ShadeRow(sun, latAtY0 - y / perDegree, lonAtX0, 1 / perDegree, levels);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = colours[levels[x]];
    }
    return image;
}

GreylineLayer::GreylineLayer(QWidget* worldMap, QWidget* europeMap, QWidget* parent)
    : QWidget(parent), world_(worldMap), europe_(europeMap) {
    setObjectName("Greyline");
    // The pointer goes on to the drawing layer and the maps below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    minuteTimer_.setSingleShot(true);
    minuteTimer_.setTimerType(Qt::PreciseTimer);
    connect(&minuteTimer_, &QTimer::timeout, this, &GreylineLayer::MinutePassed);
    world_->installEventFilter(this);
    europe_->installEventFilter(this);
    hide();
}

void GreylineLayer::MinutePassed() {
    Follow();
    if (onSunChanged) onSunChanged();
}

void GreylineLayer::SetOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    Follow();
    if (onSunChanged) onSunChanged();
}

void GreylineLayer::SetFixedTime(std::int64_t unixSeconds) {
    fixedTime_ = unixSeconds;
    Follow();
    if (onSunChanged) onSunChanged();
}

std::int64_t GreylineLayer::Now() const {
    if (fixedTime_) return *fixedTime_;
    const std::int64_t now = Clock() / 1000;
    return now - now % 60;
}

std::optional<sun::SubSolarPoint> GreylineLayer::Sun() const {
    if (!on_ || !sun::SunAvailable().Available) return std::nullopt;
    return sun::SubSolarPointAt(Now());
}

void GreylineLayer::Follow() {
    if (!on_) {
        minuteTimer_.stop();
        hide();
        return;
    }
    // The clock runs on while the maps are hidden (text-only): the beam map follows it too.
    if (!fixedTime_) ScheduleNextMinute();
    QWidget* map = !europe_->isHidden() ? europe_ : !world_->isHidden() ? world_ : nullptr;
    // Without libnova's module there is no terminator to shade (the strip's sun times say why).
    if (!map || !sun::SunAvailable().Available) {
        hide();
        return;
    }
    const MapMode mode = map == europe_ ? MapMode::EuropeMode : MapMode::WorldMode;
    const std::int64_t now = Now();
    if (shade_.isNull() || shadeTime_ != now || shadeMode_ != mode) {
        shade_ = GreylineShade(sun::SubSolarPointAt(now), mode);
        shadeTime_ = now;
        shadeMode_ = mode;
        ++renders_;
        update();
    }
    setGeometry(map->geometry());
    show();
}

void GreylineLayer::ScheduleNextMinute() {
    const qint64 ms = Clock();
    // Just past the full minute, so the minute read then is the new one.
    minuteTimer_.start(static_cast<int>(60000 - ms % 60000 + 20));
}

void GreylineLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(event->rect(), shade_, event->rect());
}

bool GreylineLayer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == world_ || watched == europe_) &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        Follow();
    return QWidget::eventFilter(watched, event);
}
