// The spots and the antenna's beam over the world and the Europe map: a see-through layer right
// above the drawing layer (the window stacks it there) that lets the pointer through. Each spot is
// a small mark with its call (azimuthal/spotmarks.h); while a rotator reports its heading, the
// beam's centre line and edges run from home along their great circles, as the beam map's wedge
// does. What it shows is drawn into a picture when it changes, so a repaint only copies it.
#pragma once

#include <QImage>
#include <QWidget>
#include <cmath>
#include <optional>
#include <vector>

#include "azimuthal/spotmarks.h"
#include "engine/geotypes.h"
#include "mainwindow/pixelmapping.h"

class SpotLayer : public QWidget {
public:
    // Lies over whichever of the two maps is shown and follows them when they are shown or hidden.
    SpotLayer(QWidget* worldMap, QWidget* europeMap, QWidget* parent);

    void SetSpots(std::vector<azimuthal::SpotMark> spots);
    // The antenna's heading (NaN: none, nothing drawn) and beam width, from home (none: an
    // invalid home text).
    void SetBeam(double heading, double width, const std::optional<qthber::GeoPosition>& home);
    const std::vector<azimuthal::SpotMark>& Spots() const { return spots_; }
    bool ShowsBeam() const { return home_ && !std::isnan(heading_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    MapMode Mode() const;
    void Render();

    QWidget* world_;
    QWidget* europe_;
    std::vector<azimuthal::SpotMark> spots_;
    double heading_ = std::nan("");
    double width_ = 60;
    std::optional<qthber::GeoPosition> home_;
    QImage picture_;
    bool dirty_ = true;
};
