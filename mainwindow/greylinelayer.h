// The greyline over the world and the Europe map: the night side and the twilight bands as a
// see-through layer above the visible map and below the grid, letters and lines. The shading is
// computed row by row once a minute (or when the map changes) and kept as a picture, so a
// repaint (a pointer move) only copies it. Hidden while off: the maps look as designed.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "mainwindow/pixelmapping.h"
#include "sun/sunposition.h"

// The shading of one map (720 x 360 pixels of the world or Europe picture): black of each
// band's alpha, premultiplied, fully transparent by day.
QImage GreylineShade(const sun::SubSolarPoint& sun, MapMode mode);

class GreylineLayer : public QWidget {
    Q_OBJECT

public:
    // Lies over whichever of the two maps is shown and follows them when they are shown or hidden.
    GreylineLayer(QWidget* worldMap, QWidget* europeMap, QWidget* parent);

    void SetOn(bool on);
    // Keeps the shading at one moment (seconds since 1970 UTC) instead of following the clock.
    void SetFixedTime(std::int64_t unixSeconds);

    // The moment shown: the fixed one, or the current full minute.
    std::int64_t Now() const;
    // The sun now when on, else none.
    std::optional<sun::SubSolarPoint> Sun() const;
    // Called when the sun shown changes (switched, or a new minute): the beam map follows.
    std::function<void()> onSunChanged;

    // What the minute timer runs: the shading and the beam map for the new minute.
    void MinutePassed();
    // Milliseconds since 1970 UTC; tests set another clock.
    std::function<qint64()> Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // How often the shading was computed, and the timer for the next minute, for tests.
    int ShadeRenders() const { return renders_; }
    const QTimer& MinuteTimer() const { return minuteTimer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    void ScheduleNextMinute();

    QWidget* world_;
    QWidget* europe_;
    QTimer minuteTimer_;
    bool on_ = false;
    std::optional<std::int64_t> fixedTime_;
    QImage shade_;
    std::int64_t shadeTime_ = 0;
    MapMode shadeMode_ = MapMode::WorldMode;
    int renders_ = 0;
};
