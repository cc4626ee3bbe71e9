#include "azimuthal/beammap.h"

#include <QDebug>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "azimuthal/beamlabels.h"
#include "azimuthal/embeddedshorelines.h"
#include "azimuthal/greyline.h"
#include "azimuthal/landraster.h"
#include "azimuthal/smoothline.h"
#include "engine/extendedlocator.h"
#include "engine/longpath.h"
#include "engine/maidenhead.h"
#include "engine/pathfigures.h"
#include "engine/trig.h"

namespace azimuthal {
namespace {

QPointF ToDevice(const DiscPlacement& disc, DiscPoint p) {
    return {disc.Centre.x() + p.X * disc.Radius, disc.Centre.y() - p.Y * disc.Radius};
}

// Line widths: one device pixel on screen and in PNGs of ordinary size, growing with big
// pictures and in vector output, where a "pixel" means nothing.
double LineWidth(const DiscPlacement& disc, const BeamMapOptions& options, double perRadius) {
    const double w = disc.Radius * perRadius;
    return options.Vector ? w : std::max(1.0, std::round(w));
}

// Every third spoke from the centre; the others from the first ring, where they would otherwise
// cover home's surroundings.
template <typename Draw>
void ForEachSpoke(const DiscPlacement& disc, Draw draw) {
    for (int b = 0; b < 360; b += 10) {
        const double from = b % 30 == 0 ? 0 : kRingStepKm;
        draw(ToDevice(disc, FromPolar(b, from)), ToDevice(disc, FromPolar(b, kRimKm)));
    }
}

template <typename Draw>
void ForEachRing(const DiscPlacement& disc, Draw draw) {
    for (double km = kRingStepKm; km < kRimKm - 1; km += kRingStepKm)
        draw(disc.Radius * km / kRimKm);
}

}  // namespace

const Shorelines& BuiltInShorelines() {
    static const Shorelines shorelines = [] {
        Shorelines s;
        std::string error;
        if (!DecodeShorelines(EmbeddedShorelines(), s, error))
            qWarning("beam map: built-in shorelines unreadable: %s", error.c_str());
        return s;
    }();
    return shorelines;
}

double LabelPixelSize(double radius) { return std::clamp(radius / 28, 9.0, 400.0); }

DiscPlacement PlaceDisc(double width, double height, bool grid) {
    const double side = std::min(width, height);
    double radius = side / 2;
    // The bearing labels stand outside the rim: room for one line of text on each side.
    if (grid) radius -= 2.2 * LabelPixelSize(side / 2);
    return {{width / 2, height / 2}, std::max(radius, 1.0)};
}

bool BeamMap::SetHome(std::string_view text) {
    // Every locator length the window's fields take (JO43 as its square's centre).
    const std::optional<qthber::GeoPosition> home =
        qthber::ResolveAnyForm(text, qthber::AcceptedForms::AnyLocatorLength);
    if (!home) return false;
    SetHome(home->Lon, home->Lat);
    return true;
}

void BeamMap::SetHome(long double lon, long double lat) {
    if (projection_ && home_.Lon == lon && home_.Lat == lat) return;
    home_ = {lon, lat};
    projection_.emplace(static_cast<double>(lon), static_cast<double>(lat));
    map_ = ProjectShorelines(BuiltInShorelines(), *projection_);
    thinned_.clear();
    // A quarter of a pixel on a 1000-pixel disc (PNGs up to that size), and half a pixel on an
    // 800-pixel window.
    thinned_.emplace_back(0.0005, Thinned(map_, 0.0005));
    thinned_.emplace_back(0.0012, Thinned(thinned_.back().second, 0.0012));
    ++projections_;
}

void BeamMap::SetTarget(long double lon, long double lat, const QString& label) {
    target_ = qthber::GeoPosition{lon, lat};
    targetLabel_ = label;
}

std::optional<qthber::PathResult> BeamMap::TargetPath() const {
    if (!target_ || !projection_) return std::nullopt;
    qthber::PathResult path;
    qthber::GreatCirclePath(home_.Lon, home_.Lat, target_->Lon, target_->Lat, path.DistanceKm,
                            path.BearingDeg);
    return path;
}

void BeamMap::SetSun(std::optional<sun::SubSolarPoint> sun) {
    const bool same = sun.has_value() == sun_.has_value() &&
                      (!sun || (sun->Lon == sun_->Lon && sun->Lat == sun_->Lat));
    if (same) return;
    sun_ = sun;
    ++sunGeneration_;
}

void BeamMap::PaintGreyline(QPainter& painter, const DiscPlacement& disc,
                            const BeamMapOptions& options) const {
    if (!sun_ || !projection_) return;
    painter.save();
    // Without antialiasing (the PNG export) a pixel is in a band by its centre, as the coasts.
    painter.setRenderHint(QPainter::Antialiasing, options.SmoothCoasts);
    painter.setPen(Qt::NoPen);
    const QColor shade(0, 0, 0, sun::kShadeBandAlpha);
    for (const QPainterPath& band : GreylineBands(*projection_, *sun_, disc.Centre, disc.Radius))
        painter.fillPath(band, shade);
    painter.restore();
}

BeamMap::PixelCache& BeamMap::Pixels(const DiscPlacement& disc, double tolerance) const {
    PixelCache& c = pixels_;
    if (c.generation == projections_ && c.tolerance == tolerance && c.disc.Centre == disc.Centre &&
        c.disc.Radius == disc.Radius)
        return c;
    // The coarsest copy whose own dropping stays within the wanted tolerance.
    const ProjectedMap* source = &map_;
    for (const auto& [tol, thinned] : thinned_)
        if (tol * disc.Radius <= tolerance) source = &thinned;
    c = PixelCache{};
    c.disc = disc;
    c.tolerance = tolerance;
    c.generation = projections_;
    c.paths = ToPixels(*source, disc.Centre.x(), disc.Centre.y(), disc.Radius, tolerance);
    return c;
}

void BeamMap::PaintBorders(QPainter& painter, const DiscPlacement& disc,
                           const BeamMapOptions& options, PixelCache& px) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(kBorder), LineWidth(disc, options, 1.0 / 600));
    pen.setCosmetic(!options.Vector);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    std::vector<QPointF> points;
    for (const auto& b : px.paths.Borders) {
        const float* xy = px.paths.Xy.data() + 2 * std::size_t{b.First};
        points.clear();
        for (std::uint32_t i = 0; i < b.Count; ++i) points.emplace_back(xy[2 * i], xy[2 * i + 1]);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
}

void BeamMap::PaintBase(QPainter& painter, const DiscPlacement& disc,
                        const BeamMapOptions& options) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSea));
    painter.drawEllipse(disc.Centre, disc.Radius, disc.Radius);
    if (projection_) {
        PixelCache& px = Pixels(disc, options.Tolerance);
        if (!px.hasPainterPaths) {
            px.land.setFillRule(Qt::WindingFill);
            for (const auto& r : px.paths.Rings) {
                const float* xy = px.paths.Xy.data() + 2 * std::size_t{r.First};
                px.land.moveTo(xy[0], xy[1]);
                for (std::uint32_t i = 1; i < r.Count; ++i)
                    px.land.lineTo(xy[2 * i], xy[2 * i + 1]);
                px.land.closeSubpath();
            }
            px.hasPainterPaths = true;
        }
        painter.setRenderHint(QPainter::Antialiasing, options.SmoothCoasts);
        painter.fillPath(px.land, QColor(kLand));
        PaintBorders(painter, disc, options, px);
        PaintGreyline(painter, disc, options);
    }
    if (options.Grid) PaintGrid(painter, disc, options);
    painter.restore();
}

void BeamMap::PaintBase(QImage& image, const DiscPlacement& disc,
                        const BeamMapOptions& options) const {
    const QImage::Format f = image.format();
    if (options.Vector || (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
                           f != QImage::Format_ARGB32_Premultiplied)) {
        QPainter painter(&image);
        PaintBase(painter, disc, options);
        return;
    }
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kSea));
        painter.drawEllipse(disc.Centre, disc.Radius, disc.Radius);
    }
    if (!projection_) {
        if (options.Grid) {
            QPainter painter(&image);
            PaintGrid(painter, disc, options);
        }
        return;
    }
    PixelCache& px = Pixels(disc, options.Tolerance);
    // Opaque pixels: the same bytes in all three formats.
    const QRgb land = kLand;
    const int lr = qRed(land), lg = qGreen(land), lb = qBlue(land);
    LandRaster raster(image.width(), image.height(), options.SmoothCoasts ? 2 : 1);
    raster.Fill(px.paths, [&](int y, const float* cover, int x0, int x1) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x < x1; ++x) {
            const float c = cover[x];
            if (c <= 0) continue;
            if (c >= 1) {
                line[x] = land;
                continue;
            }
            const int a = static_cast<int>(c * 256 + 0.5f);
            const QRgb d = line[x];
            line[x] = qRgb(qRed(d) + (((lr - qRed(d)) * a) >> 8),
                           qGreen(d) + (((lg - qGreen(d)) * a) >> 8),
                           qBlue(d) + (((lb - qBlue(d)) * a) >> 8));
        }
    });
    // One-pixel lines go straight into the rows; wider ones (big pictures) through the painter.
    const PixelRows rows{reinterpret_cast<std::uint32_t*>(image.bits()),
                         static_cast<int>(image.bytesPerLine() / 4), image.width(), image.height()};
    const bool thinBorders = LineWidth(disc, options, 1.0 / 600) == 1;
    if (thinBorders) {
        for (const auto& b : px.paths.Borders) {
            const float* xy = px.paths.Xy.data() + 2 * std::size_t{b.First};
            for (std::uint32_t i = 1; i < b.Count; ++i)
                DrawSmoothLine(rows, xy[2 * i - 2], xy[2 * i - 1], xy[2 * i], xy[2 * i + 1],
                               kBorder & 0xFFFFFF, 255);
        }
    }
    // The greyline lies over land and borders and under the grid.
    bool bordersDrawn = thinBorders;
    if (sun_) {
        QPainter painter(&image);
        if (!bordersDrawn) PaintBorders(painter, disc, options, px);
        bordersDrawn = true;
        PaintGreyline(painter, disc, options);
    }
    const bool thinGrid = options.Grid && LineWidth(disc, options, 1.0 / 700) == 1;
    if (thinGrid) {
        const std::uint32_t grid = kGrid & 0xFFFFFF;
        ForEachSpoke(disc, [&](QPointF a, QPointF b) {
            DrawSmoothLine(rows, a.x(), a.y(), b.x(), b.y(), grid, qAlpha(kGrid));
        });
        // Rings as polygons with sides of about eight pixels: within a fiftieth of a pixel of
        // the circle on an 800-pixel disc, a tenth at 4000 pixels.
        ForEachRing(disc, [&](double r) {
            const int sides = std::max(64, static_cast<int>(2 * std::numbers::pi * r / 8));
            double px0 = disc.Centre.x() + r, py0 = disc.Centre.y();
            for (int i = 1; i <= sides; ++i) {
                const double t = 2 * std::numbers::pi * i / sides;
                const double px1 = disc.Centre.x() + r * std::cos(t);
                const double py1 = disc.Centre.y() - r * std::sin(t);
                DrawSmoothLine(rows, px0, py0, px1, py1, grid, qAlpha(kGrid));
                px0 = px1;
                py0 = py1;
            }
        });
    }
    QPainter painter(&image);
    if (!bordersDrawn) PaintBorders(painter, disc, options, px);
    if (options.Grid) PaintGrid(painter, disc, options, !thinGrid);
}

void BeamMap::PaintGrid(QPainter& painter, const DiscPlacement& disc, const BeamMapOptions& options,
                        bool withLines) const {
    const QPointF c = disc.Centre;
    const double R = disc.Radius;
    QPen pen(QColor::fromRgba(kGrid), LineWidth(disc, options, 1.0 / 700));
    pen.setCosmetic(!options.Vector);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (withLines) {
        ForEachRing(disc, [&](double r) { painter.drawEllipse(c, r, r); });
        ForEachSpoke(disc, [&](QPointF a, QPointF b) { painter.drawLine(a, b); });
    }
    QPen rimPen(QColor(60, 60, 60), LineWidth(disc, options, 1.0 / 500));
    rimPen.setCosmetic(!options.Vector);
    painter.setPen(rimPen);
    painter.drawEllipse(c, R, R);

    const QFontMetricsF& fm = LabelMetrics(R);
    for (const MapLabel& label : GridLabels(disc, fm))
        DrawLabel(painter, labelFont_, fm, label,
                  label.Halo ? QColor(255, 255, 255) : QColor(40, 40, 40));
}

const QFontMetricsF& BeamMap::LabelMetrics(double radius) const {
    // Kept between redraws: looking a font up again costs as much as drawing the whole grid.
    const int px = static_cast<int>(std::lround(LabelPixelSize(radius)));
    if (labelPixelSize_ != px || !labelMetrics_) {
        labelFont_ = QFont("Liberation Sans");
        labelFont_.setStyleHint(QFont::SansSerif);
        labelFont_.setPixelSize(px);
        labelMetrics_.emplace(labelFont_);
        labelPixelSize_ = px;
    }
    return *labelMetrics_;
}

void BeamMap::PaintBeam(QPainter& painter, const DiscPlacement& disc,
                        const BeamMapOptions& options) const {
    const QPointF c = disc.Centre;
    const double R = disc.Radius;
    const double edge = options.Vector ? R / 400 : std::max(1.0, R / 400);
    if (beam_.Heading) {
        // A sector of the disc; the painter's angles run counter-clockwise from east.
        const double w = std::clamp(beam_.Width, 1.0, 360.0);
        const double start = 90 - (*beam_.Heading + w / 2);
        QPainterPath wedge(c);
        wedge.arcTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), start, w);
        wedge.closeSubpath();
        painter.setBrush(QColor::fromRgba(kBeam));
        painter.setPen(QPen(QColor(kBeamEdge), edge));
        painter.drawPath(wedge);
    }
    if (beam_.Target) {
        painter.setPen(QPen(QColor(kBeamEdge), 2 * edge, Qt::DashDotLine, Qt::FlatCap));
        painter.drawLine(c, ToDevice(disc, FromPolar(*beam_.Target, kRimKm)));
    }
}

void BeamMap::PaintOverlay(QPainter& painter, const DiscPlacement& disc,
                           const BeamMapOptions& options) const {
    if (!options.Grid || !projection_) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF c = disc.Centre;
    PaintBeam(painter, disc, options);
    if (const auto path = TargetPath(); path && path->DistanceKm > 0) {
        const DiscPoint t =
            FromPolar(static_cast<double>(path->BearingDeg), static_cast<double>(path->DistanceKm));
        const double width = options.Vector ? disc.Radius / 250 : std::max(2.0, disc.Radius / 250);
        // The long path leaves home the other way round and runs on past the rim.
        const qthber::PathResult longPath = qthber::LongPath(*path);
        QPen longPen(QColor(kPath), width, Qt::DashLine, Qt::FlatCap);
        painter.setPen(longPen);
        painter.drawLine(
            c, ToDevice(disc, FromPolar(static_cast<double>(longPath.BearingDeg), kRimKm)));
        QPen shortPen(QColor(kPath), width, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(shortPen);
        const QPointF at = ToDevice(disc, t);
        painter.drawLine(c, at);
        const double mark = std::max(4.0, disc.Radius / 90);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, mark, mark);
        painter.setBrush(QColor(kPath));
        painter.drawEllipse(at, mark / 3, mark / 3);
        if (!targetLabel_.isEmpty()) {
            const QFontMetricsF& fm = LabelMetrics(disc.Radius);
            DrawLabel(painter, labelFont_, fm, TargetLabel(disc, fm, at, mark, targetLabel_),
                      QColor(255, 255, 255));
        }
    }
    PaintSpots(painter, disc);
    const double dot = std::max(3.0, disc.Radius / 150);
    painter.setPen(QPen(Qt::white, std::max(1.0, dot / 3)));
    painter.setBrush(QColor(kPath));
    painter.drawEllipse(c, dot, dot);
    painter.restore();
}

void BeamMap::PaintSpots(QPainter& painter, const DiscPlacement& disc) const {
    if (spots_.empty()) return;
    const double size = std::max(6.0, disc.Radius / 60);
    for (const SpotMark& spot : spots_) {
        const qthber::PathResult path = qthber::PathFiguresBetween(home_, spot.Position).Path;
        const double bearing = static_cast<double>(path.BearingDeg);
        const bool inBeam = beam_.Heading && InBeam(bearing, *beam_.Heading, beam_.Width);
        PaintSpotMark(painter,
                      ToDevice(disc, FromPolar(bearing, static_cast<double>(path.DistanceKm))),
                      spot, size, inBeam);
    }
}

void BeamMap::Paint(QPainter& painter, const DiscPlacement& disc,
                    const BeamMapOptions& options) const {
    PaintBase(painter, disc, options);
    PaintOverlay(painter, disc, options);
}

void BeamMap::PaintTitle(QPainter& painter, const DiscPlacement& disc, const QString& title) const {
    if (title.isEmpty()) return;
    const QFontMetricsF& fm = LabelMetrics(disc.Radius);
    if (const auto label = TitleLabel(disc, fm, title))
        DrawLabel(painter, labelFont_, fm, *label, QColor(40, 40, 40));
}

bool BeamMap::ReadoutAt(const DiscPlacement& disc, QPointF device, Readout& out) const {
    if (!projection_ || disc.Radius <= 0) return false;
    const DiscPoint p{(device.x() - disc.Centre.x()) / disc.Radius,
                      (disc.Centre.y() - device.y()) / disc.Radius};
    double lon = 0, lat = 0;
    if (!projection_->Inverse(p, lon, lat)) return false;
    out.Lon = lon;
    out.Lat = lat;
    qthber::GreatCirclePath(home_.Lon, home_.Lat, out.Lon, out.Lat, out.Path.DistanceKm,
                            out.Path.BearingDeg);
    qthber::PositionToMaidenhead(out.Locator, out.Lon, out.Lat);
    qthber::ClampToLastCell(out.Locator);  // the pole and the date line's east side
    return true;
}

}  // namespace azimuthal
