// The beam map's drawing: sea disc, land, lakes and borders, range rings and bearing spokes with
// their labels, the home point and the last target's short and long path. One painter call draws
// it on any device (the window's cached picture, a PNG, SVG or PDF).
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "azimuthal/projectedmap.h"
#include "azimuthal/spotmarks.h"
#include "engine/geotypes.h"
#include "sun/sunposition.h"

class QPainter;

namespace azimuthal {

// Plain numbers, not QColor objects: nothing of the beam map runs before it is first asked for.
inline constexpr QRgb kSea = qRgb(0, 0, 206);     // the world map's sea
inline constexpr QRgb kLand = qRgb(58, 140, 62);  // never the sea's colour, dark enough for yellow
inline constexpr QRgb kBorder = qRgb(255, 255, 0);  // the Europe map's borders
inline constexpr QRgb kPath = qRgb(230, 30, 30);
inline constexpr QRgb kGrid = qRgba(255, 255, 255, 120);
// The rotator's beam: a lighter wedge with orange edges, and the heading it turns to.
inline constexpr QRgb kBeam = qRgba(255, 255, 255, 80);
inline constexpr QRgb kBeamEdge = qRgb(255, 170, 0);

inline constexpr double kRingStepKm = 2500;

struct BeamMapOptions {
    bool Grid = true;  // range rings, spokes, labels, home point and target paths
    // Antialiased coasts for the screen; without, each pixel is land or sea by its centre, and
    // sea pixels keep exactly the sea colour (the PNG export, like the program's other maps).
    bool SmoothCoasts = true;
    // Vector output (SVG, PDF): lines get widths in the device's units instead of one pixel.
    bool Vector = false;
    // How far (device units) a dropped shoreline point may lie from the last one kept.
    double Tolerance = 0.5;
};

// Where the disc goes in a square picture: labels at the rim need a margin, without grid the
// disc fills the picture.
struct DiscPlacement {
    QPointF Centre;
    double Radius = 0;
};
DiscPlacement PlaceDisc(double width, double height, bool grid);
// Pixel size of the labels for a disc of that radius.
double LabelPixelSize(double radius);

class BeamMap {
public:
    // Centres the map on the text as the engine reads it; false (and nothing changed) when it is
    // not a position. Projecting the shorelines happens only when the position changes.
    bool SetHome(std::string_view text);
    void SetHome(long double lon, long double lat);
    bool HasHome() const { return projection_.has_value(); }
    const Projection& HomeProjection() const { return *projection_; }
    qthber::GeoPosition Home() const { return home_; }
    // Counts how often the shorelines were projected (a new home), for tests.
    int ProjectionCount() const { return projections_; }
    const ProjectedMap& Projected() const { return map_; }

    // The last target, or none, and the name written beside its marker. Its place follows the
    // engine's distance and bearing.
    void SetTarget(long double lon, long double lat, const QString& label = QString());
    void ClearTarget() { target_.reset(); }
    std::optional<qthber::PathResult> TargetPath() const;
    QString TargetLabelText() const { return target_ ? targetLabel_ : QString(); }

    // Where the rotator points the antenna now (a wedge of the beam's width, in degrees) and the
    // heading it turns to (a line); either may be unknown.
    struct Beam {
        std::optional<double> Heading;
        std::optional<double> Target;
        double Width = 60;
    };
    void SetBeam(const Beam& beam) { beam_ = beam; }
    const Beam& CurrentBeam() const { return beam_; }

    // The spots shown as marks over the paths; those in the beam are filled.
    void SetSpots(std::vector<SpotMark> spots) { spots_ = std::move(spots); }
    const std::vector<SpotMark>& Spots() const { return spots_; }

    // The greyline: the night side and the twilight bands for the sun at that sub-solar point,
    // or none (the map as designed). Part of the base; SunGeneration counts the changes, so a
    // kept picture of the base knows when to draw again.
    void SetSun(std::optional<sun::SubSolarPoint> sun);
    const std::optional<sun::SubSolarPoint>& Sun() const { return sun_; }
    int SunGeneration() const { return sunGeneration_; }

    // Sea, land, lakes, borders and (with options.grid) rings, spokes and labels: everything that
    // stays until the home changes.
    void PaintBase(QPainter& painter, const DiscPlacement& disc,
                   const BeamMapOptions& options) const;
    // The same into a 32-bit picture (the window, PNG), the land filled straight into its rows:
    // several times faster than a painter's path fill.
    void PaintBase(QImage& image, const DiscPlacement& disc, const BeamMapOptions& options) const;
    // The home point and the target's paths, drawn over the base.
    void PaintOverlay(QPainter& painter, const DiscPlacement& disc,
                      const BeamMapOptions& options) const;
    void Paint(QPainter& painter, const DiscPlacement& disc, const BeamMapOptions& options) const;
    // The map's title in the top left corner of a picture with grid, where there is room.
    void PaintTitle(QPainter& painter, const DiscPlacement& disc, const QString& title) const;

    // What lies under a device point: false outside the disc.
    struct Readout {
        long double Lon = 0, Lat = 0;
        qthber::PathResult Path;  // from home, the engine's figures
        std::string Locator;
    };
    bool ReadoutAt(const DiscPlacement& disc, QPointF device, Readout& out) const;

private:
    struct PixelCache {
        DiscPlacement disc;
        double tolerance = -1;
        int generation = -1;
        PixelPaths paths;
        bool hasPainterPaths = false;
        QPainterPath land, borders;
    };
    PixelCache& Pixels(const DiscPlacement& disc, double tolerance) const;
    void PaintBorders(QPainter& painter, const DiscPlacement& disc, const BeamMapOptions& options,
                      PixelCache& px) const;
    // Rim and labels; rings and spokes too unless withLines is false (drawn into the rows).
    void PaintGreyline(QPainter& painter, const DiscPlacement& disc,
                       const BeamMapOptions& options) const;
    void PaintGrid(QPainter& painter, const DiscPlacement& disc, const BeamMapOptions& options,
                   bool withLines = true) const;
    void PaintBeam(QPainter& painter, const DiscPlacement& disc,
                   const BeamMapOptions& options) const;
    // The labels' font for a disc of that radius, kept between redraws.
    const QFontMetricsF& LabelMetrics(double radius) const;

    void PaintSpots(QPainter& painter, const DiscPlacement& disc) const;

    std::optional<Projection> projection_;
    std::vector<SpotMark> spots_;
    qthber::GeoPosition home_;
    ProjectedMap map_;
    // Coarser copies of map_ for smaller pictures: (tolerance in disc radii, paths), finest first.
    std::vector<std::pair<double, ProjectedMap>> thinned_;
    int projections_ = 0;
    std::optional<qthber::GeoPosition> target_;
    QString targetLabel_;
    Beam beam_;
    std::optional<sun::SubSolarPoint> sun_;
    int sunGeneration_ = 0;
    mutable PixelCache pixels_;
    mutable QFont labelFont_;
    mutable std::optional<QFontMetricsF> labelMetrics_;
    mutable int labelPixelSize_ = -1;
};

// The decoded built-in shorelines, read on first use and kept.
const Shorelines& BuiltInShorelines();

}  // namespace azimuthal
