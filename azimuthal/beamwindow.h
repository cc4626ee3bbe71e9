// The window "Azimutal-Karte": the beam map for the home position, the pointer readout under it
// and "Speichern…". It knows nothing of the main window: the main window hands it the positions
// it calculated with (their texts only as names) and the rotator's beam, and gets the pointer's
// locator back through two hooks.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "azimuthal/beammap.h"

class QLabel;
class QPushButton;

namespace azimuthal {

// The disc with land and grid, kept as a picture until the home or the size changes; the target
// paths are drawn over it at every repaint.
class BeamMapView : public QWidget {
    Q_OBJECT

public:
    explicit BeamMapView(BeamMap& map, QWidget* parent = nullptr);
    DiscPlacement Disc() const;
    // How often the kept picture was drawn anew, for tests.
    int BaseRenders() const { return baseRenders_; }
    QSize sizeHint() const override { return {640, 640}; }

signals:
    void PointerMoved(QPointF position);
    void Released(QPointF position, Qt::MouseButton button);
    void DoubleClicked(QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    BeamMap& map_;
    QImage base_;
    int baseGeneration_ = -1;
    int baseSun_ = -1;
    int baseRenders_ = 0;
};

class BeamWindow : public QWidget {
    Q_OBJECT

public:
    explicit BeamWindow(QWidget* parent = nullptr);

    // A position the main window resolved, and the text it came from as its name.
    struct Place {
        qthber::GeoPosition position;
        QString text;
    };
    // The home (none: an invalid home text, the map stays where it was) and the last target
    // (none: no calculation went through). The title names the home.
    void ShowPlaces(const std::optional<Place>& home, const std::optional<Place>& target);
    // The rotator's heading and the heading it turns to, as far as known.
    void ShowBeam(const BeamMap::Beam& beam);
    // The spots as marks.
    void ShowSpots(std::vector<SpotMark> spots);

    // Called with the locator under the pointer: a left release (fill the target field) and a
    // double click (fill it and calculate).
    std::function<void(const QString& locator)> onTargetPicked;
    std::function<void(const QString& locator)> onCalculate;

    // The greyline for the sun at that sub-solar point, or none; in the window and its files.
    void ShowSun(std::optional<sun::SubSolarPoint> sun);

    // Writes the map as the name's extension says (PNG of at least 1000 pixels, SVG or PDF).
    bool SaveTo(const QString& fileName, QString& error);

    BeamMap& Map() { return map_; }
    BeamMapView* View() const { return view_; }
    QLabel* ReadoutLabel() const { return readout_; }
    QPushButton* SaveButton() const { return save_; }

private:
    void ShowReadout(QPointF position);
    void SaveClicked();

    BeamMap map_;
    QString homeLabel_;
    BeamMapView* view_ = nullptr;
    QLabel* readout_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace azimuthal
