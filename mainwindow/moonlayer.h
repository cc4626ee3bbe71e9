// The moon over the world and the Europe map: the region whose horizon it stands above (its
// centre topocentric above 0 degrees), lightly tinted, and the sub-lunar point marked, as a
// see-through layer like the greyline's. Redrawn at every full minute while shown; hidden while
// off, so the maps look as designed.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "mainwindow/pixelmapping.h"
#include "sky/skyposition.h"

// The layer's picture of one map (720 x 360 pixels, premultiplied): the tint where the moon is up,
// a ring around the sub-lunar point, transparent elsewhere.
QImage MoonShade(const sky::GeocentricPlace& moon, MapMode mode);

// The pixel of the layer's picture for a position, as the greyline's mapping places it.
QPoint MoonShadePixel(double lonDeg, double latDeg, MapMode mode);

class MoonLayer : public QWidget {
    Q_OBJECT

public:
    MoonLayer(QWidget* worldMap, QWidget* europeMap, QWidget* parent);

    void SetOn(bool on);
    bool IsOn() const { return on_; }
    // The moment shown, seconds since 1970 UTC (the window gives the greyline's).
    std::function<std::int64_t()> Now;
    const QImage& Shade() const { return shade_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();

    QWidget* world_;
    QWidget* europe_;
    QTimer timer_;
    bool on_ = false;
    QImage shade_;
    std::int64_t shadeTime_ = -1;
    MapMode shadeMode_ = MapMode::WorldMode;
};
