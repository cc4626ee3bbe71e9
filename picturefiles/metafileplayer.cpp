#include "picturefiles/metafileplayer.h"

#include "picturefiles/picturelimits.h"
#include "picturefiles/rasterreaders.h"
#include "toolkit/toolkiterror.h"

#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Geometry further out than this (in picture pixels) is nonsense from a broken or hostile file;
// drawing it would only make the rasteriser work hard or overflow.
constexpr double kCoordinateLimit = 1 << 24;
constexpr int kMaxSavedContexts = 1024;
constexpr int kMaxFontPixels = 2048;
constexpr int kMaxTextLength = 8192;

bool Finite(const QTransform& t) {
    const double v[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(),
                        t.m23(), t.m31(), t.m32(), t.m33()};
    for (double x : v)
        if (!std::isfinite(x) || std::abs(x) > 1e12) return false;
    return true;
}

bool Reasonable(const QRectF& deviceBounds) {
    const double v[] = {deviceBounds.left(), deviceBounds.right(), deviceBounds.top(),
                        deviceBounds.bottom()};
    for (double x : v)
        if (!std::isfinite(x) || std::abs(x) > kCoordinateLimit) return false;
    return true;
}

QRect ClampedRect(const QRectF& r) {
    auto clamp = [](double v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); };
    const QRectF n = r.normalized();
    return QRectF(QPointF(clamp(n.left()), clamp(n.top())),
                  QPointF(clamp(n.right()), clamp(n.bottom())))
        .toAlignedRect();
}

double SafeRatio(double num, double denom) { return denom == 0 ? 1.0 : num / denom; }

}  // namespace

MetafilePlayer::MetafilePlayer(QImage& target, PictureBudget& budget,
                               const QTransform& deviceToImage, double devicePixelsPerMmX,
                               double devicePixelsPerMmY)
    : target_(target),
      budget_(budget),
      deviceToImage_(deviceToImage),
      pixelsPerMmX_(devicePixelsPerMmX),
      pixelsPerMmY_(devicePixelsPerMmY) {
    painter_.begin(&target_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    // The recording device's defaults: black hairline pen, white brush, system font.
    dc_.font.Height = 16;
}

MetafilePlayer::~MetafilePlayer() { painter_.end(); }

// ---- mapping -------------------------------------------------------------------------------

QTransform MetafilePlayer::LogicalToImage() const {
    double sx = 1, sy = 1;
    switch (dc_.mapMode) {
        case MM_LOMETRIC:
            sx = 0.1;
            sy = -0.1;
            break;
        case MM_HIMETRIC:
            sx = 0.01;
            sy = -0.01;
            break;
        case MM_LOENGLISH:
            sx = 0.254;
            sy = -0.254;
            break;
        case MM_HIENGLISH:
            sx = 0.0254;
            sy = -0.0254;
            break;
        case MM_TWIPS:
            sx = 25.4 / 1440;
            sy = -25.4 / 1440;
            break;
        default: break;
    }
    if (dc_.mapMode >= MM_LOMETRIC && dc_.mapMode <= MM_TWIPS) {
        sx *= pixelsPerMmX_;
        sy *= pixelsPerMmY_;
    } else if (dc_.mapMode == MM_ISOTROPIC || dc_.mapMode == MM_ANISOTROPIC) {
        sx = SafeRatio(dc_.viewportExt.width(), dc_.windowExt.width());
        sy = SafeRatio(dc_.viewportExt.height(), dc_.windowExt.height());
        if (dc_.mapMode == MM_ISOTROPIC) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    }
    const QTransform page(sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx,
                          dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
    return dc_.world * page * deviceToImage_;
}

bool MetafilePlayer::Usable(const QTransform& t) const {
    return Finite(t) && std::abs(t.determinant()) > 1e-12;
}

void MetafilePlayer::SetMapMode(int mode) {
    if (mode >= MM_TEXT && mode <= MM_ANISOTROPIC) dc_.mapMode = mode;
}
void MetafilePlayer::SetWindowOrg(double x, double y) { dc_.windowOrg = {x, y}; }
void MetafilePlayer::SetWindowExt(double x, double y) {
    if (x != 0 && y != 0) dc_.windowExt = {x, y};
}
void MetafilePlayer::SetViewportOrg(double x, double y) { dc_.viewportOrg = {x, y}; }
void MetafilePlayer::SetViewportExt(double x, double y) {
    if (x != 0 && y != 0) dc_.viewportExt = {x, y};
}
void MetafilePlayer::OffsetWindowOrg(double dx, double dy) { dc_.windowOrg += QPointF(dx, dy); }
void MetafilePlayer::ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom == 0 || yDenom == 0) return;
    SetWindowExt(dc_.windowExt.width() * xNum / xDenom, dc_.windowExt.height() * yNum / yDenom);
}
void MetafilePlayer::ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
    if (xDenom == 0 || yDenom == 0) return;
    SetViewportExt(dc_.viewportExt.width() * xNum / xDenom,
                   dc_.viewportExt.height() * yNum / yDenom);
}

void MetafilePlayer::SetWorldTransform(const QTransform& transform) {
    if (Finite(transform) && std::abs(transform.determinant()) > 1e-12) dc_.world = transform;
}

void MetafilePlayer::ModifyWorldTransform(const QTransform& transform, int mode) {
    switch (mode) {
        case 1: dc_.world = QTransform(); break;
        case 2: SetWorldTransform(transform * dc_.world); break;
        case 3: SetWorldTransform(dc_.world * transform); break;
        case 4: SetWorldTransform(transform); break;
        default: break;
    }
}

// ---- state ---------------------------------------------------------------------------------

void MetafilePlayer::SaveDC() {
    if (int(saved_.size()) < kMaxSavedContexts) saved_.push_back(dc_);
}

void MetafilePlayer::RestoreDC(int which) {
    const qint64 levels = qint64(saved_.size());
    const qint64 target = which < 0 ? levels + which : qint64(which) - 1;
    if (which == 0 || target < 0 || target >= levels) return;
    dc_ = saved_[size_t(target)];
    saved_.resize(size_t(target));
    ApplyClip();
}

void MetafilePlayer::SetObjectTableSize(int size) {
    objects_.assign(size_t(std::max(size, 0)), {});
}

void MetafilePlayer::StoreObject(const MetaObject& object, int index) {
    if (index < 0) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [](const std::optional<MetaObject>& o) { return !o.has_value(); });
        if (it != objects_.end()) *it = object;
        return;
    }
    if (size_t(index) < objects_.size()) objects_[size_t(index)] = object;
}

namespace {

// The stock objects a metafile may select by number (GetStockObject's numbering): which part of
// the device context each one sets, and to what. 9 (DEFAULT_PALETTE) and 15 select nothing drawn.
struct StockObject {
    enum class Part { None, Brush, Pen, Font } part = Part::None;
    int style = 0;
    QRgb colour = 0;
};

StockObject StockObjectFor(quint32 number) {
    using P = StockObject::Part;
    switch (number) {
        case 0: return {P::Brush, 0, qRgb(255, 255, 255)};  // WHITE_BRUSH
        case 1: return {P::Brush, 0, qRgb(192, 192, 192)};  // LTGRAY_BRUSH
        case 2: return {P::Brush, 0, qRgb(128, 128, 128)};  // GRAY_BRUSH
        case 3: return {P::Brush, 0, qRgb(64, 64, 64)};     // DKGRAY_BRUSH
        case 4: return {P::Brush, 0, qRgb(0, 0, 0)};        // BLACK_BRUSH
        case 5: return {P::Brush, 1, qRgb(255, 255, 255)};  // NULL_BRUSH
        case 6: return {P::Pen, 0, qRgb(255, 255, 255)};    // WHITE_PEN
        case 7: return {P::Pen, 0, MetaPen().Colour};       // BLACK_PEN
        case 8: return {P::Pen, 5, MetaPen().Colour};       // NULL_PEN
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17: return {P::Font, 0, 0};  // the fonts: one default face of 16 units
        default: return {};
    }
}

}  // namespace

void MetafilePlayer::SelectStockObject(quint32 number) {
    const StockObject stock = StockObjectFor(number);
    switch (stock.part) {
        case StockObject::Part::Brush:
            dc_.brush = MetaBrush();
            dc_.brush.Style = stock.style;
            dc_.brush.Colour = stock.colour;
            break;
        case StockObject::Part::Pen:
            dc_.pen = MetaPen();
            dc_.pen.Style = stock.style;
            dc_.pen.Colour = stock.colour;
            break;
        case StockObject::Part::Font:
            dc_.font = MetaFont();
            dc_.font.Height = 16;
            break;
        case StockObject::Part::None: break;
    }
}

void MetafilePlayer::SelectObject(quint32 index) {
    if (index & 0x80000000u) {
        SelectStockObject(index & 0x7fffffffu);
        return;
    }
    if (index >= objects_.size() || !objects_[index]) return;
    const MetaObject& object = *objects_[index];
    switch (object.kind) {
        case MetaObject::Kind::Pen: dc_.pen = object.pen; break;
        case MetaObject::Kind::Brush: dc_.brush = object.brush; break;
        case MetaObject::Kind::Font: dc_.font = object.font; break;
        case MetaObject::Kind::Other: break;
    }
}

void MetafilePlayer::DeleteObject(quint32 index) {
    if (index < objects_.size()) objects_[index].reset();
}

// ---- painting helpers ----------------------------------------------------------------------

QRectF MetafilePlayer::Visible(const QRectF& device) const {
    QRectF visible = device.normalized() & QRectF(target_.rect());
    if (dc_.clip) visible &= QRectF(dc_.clip->boundingRect());
    return visible;
}

void MetafilePlayer::ChargePaint(const QRectF& device) {
    const QRectF visible = Visible(device);
    if (visible.isEmpty()) return;
    budget_.Paint(qint64(std::ceil(visible.width())) * qint64(std::ceil(visible.height())));
}

QPen MetafilePlayer::CurrentPen(const QTransform& t, bool* inPictureUnits) const {
    *inPictureUnits = false;
    const MetaPen& p = dc_.pen;
    if ((p.Style & 0xf) == 5) return QPen(Qt::NoPen);
    QPen pen{QColor(p.Colour)};
    const double scale = std::sqrt(std::abs(t.determinant()));
    // No stroke needs to be wider than the picture; QPen takes no width beyond 32767.
    const double limit = std::min(4.0 * (target_.width() + target_.height()) + 16, 30000.0);
    if (p.Width <= 0 || !std::isfinite(p.Width) || p.Width * scale < 1.5) {
        pen.setWidth(0);  // a hairline of one pixel
    } else {
        const double device = std::min(p.Width * scale, limit);
        // Tiny logical units can need a logical width QPen refuses: then stroke in pixels.
        *inPictureUnits = device / scale > 30000.0;
        pen.setWidthF(*inPictureUnits ? device : device / scale);
    }
    switch (p.Style & 0xf) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
    }
    switch (p.Style & 0xf00) {
        case 0x100: pen.setCapStyle(Qt::SquareCap); break;
        case 0x200: pen.setCapStyle(Qt::FlatCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (p.Style & 0xf000) {
        case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
        case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

QBrush MetafilePlayer::CurrentBrush() const {
    const MetaBrush& b = dc_.brush;
    switch (b.Style) {
        case 0: return QBrush(QColor(b.Colour));
        case 1: return QBrush(Qt::NoBrush);
        case 2: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
            const Qt::BrushStyle style =
                b.Hatch >= 0 && b.Hatch < 6 ? hatches[b.Hatch] : Qt::SolidPattern;
            return QBrush(QColor(b.Colour), style);
        }
        default:
            if (!b.Pattern.isNull()) return QBrush(b.Pattern);
            return QBrush(QColor(b.Colour));
    }
}

void MetafilePlayer::ApplyClip() {
    // Set on the painter only when something is drawn: records that change the clip again and
    // again cost no painter work of their own.
    clipApplied_ = false;
    if (dc_.clip) ChargeClip(*dc_.clip);
}

void MetafilePlayer::ChargeClip(const QRegion& region) {
    // Every computation or use of a clip region walks its rectangles, and the painter keeps one
    // span list per picture row: a rectangle counts as a row of the picture painted.
    budget_.Paint(qint64(std::max(region.rectCount(), 1)) * target_.width());
}

void MetafilePlayer::SyncClip() {
    if (clipApplied_) return;
    clipApplied_ = true;
    painter_.setTransform(QTransform());
    if (dc_.clip) {
        ChargeClip(*dc_.clip);
        painter_.setClipRegion(*dc_.clip);
    } else {
        painter_.setClipping(false);
    }
}

void MetafilePlayer::Prepare(const QTransform& t) {
    SyncClip();
    painter_.setTransform(t);
    painter_.setBackgroundMode(dc_.bkOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(QColor(dc_.bkColour));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetafilePlayer::Paint(const QPainterPath& logical, const QTransform& t, bool fill) {
    Prepare(t);
    bool inPictureUnits = false;
    const QPen pen = CurrentPen(t, &inPictureUnits);
    QBrush brush = fill ? CurrentBrush() : QBrush(Qt::NoBrush);
    QPainterPath path = logical;
    if (inPictureUnits) {
        painter_.setTransform(QTransform());
        path = t.map(logical);
    } else if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) {
        brush.setTransform(t.inverted());  // patterns stay aligned to the picture's pixels
    }
    path.setFillRule(dc_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    // The stroke reaches half the pen's width beyond the outline (and a hairline one pixel).
    const double reach =
        (inPictureUnits ? pen.widthF() : pen.widthF() * std::sqrt(std::abs(t.determinant()))) / 2 +
        1;
    ChargePaint(
        painter_.transform().map(path).boundingRect().adjusted(-reach, -reach, reach, reach));
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawPath(path);
}

void MetafilePlayer::StrokeShape(const QPainterPath& path) {
    if (InPath()) {
        AddToPath(path, false);
        return;
    }
    const QTransform t = LogicalToImage();
    if (!Usable(t) || !Reasonable(t.map(path).boundingRect())) return;
    Paint(path, t, false);
}

void MetafilePlayer::FillAndStroke(const QPainterPath& path) {
    if (InPath()) {
        AddToPath(path, false);
        return;
    }
    const QTransform t = LogicalToImage();
    if (!Usable(t) || !Reasonable(t.map(path).boundingRect())) return;
    Paint(path, t, true);
}

void MetafilePlayer::AddToPath(const QPainterPath& logical, bool connectFromCurrent) {
    const QTransform t = LogicalToImage();
    if (!Usable(t)) return;
    const QPainterPath device = t.map(logical);
    if (!Reasonable(device.boundingRect())) return;
    if (connectFromCurrent) {
        const QPointF start = t.map(dc_.position);
        if (path_->elementCount() == 0 || path_->currentPosition() != start) path_->moveTo(start);
        path_->connectPath(device);
    } else {
        path_->addPath(device);
    }
}

// ---- drawing -------------------------------------------------------------------------------

void MetafilePlayer::MoveTo(QPointF p) {
    dc_.position = p;
    if (InPath()) {
        const QTransform t = LogicalToImage();
        if (Usable(t) && Reasonable(QRectF(t.map(p), QSizeF(0, 0)))) path_->moveTo(t.map(p));
    }
}

void MetafilePlayer::LineTo(QPointF p) {
    QPainterPath path(dc_.position);
    path.lineTo(p);
    if (InPath())
        AddToPath(path, true);
    else
        StrokeShape(path);
    dc_.position = p;
}

void MetafilePlayer::Polyline(const QPolygonF& points) {
    if (points.size() < 2) return;
    QPainterPath path;
    path.addPolygon(points);
    StrokeShape(path);
}

void MetafilePlayer::PolylineTo(const QPolygonF& points) {
    if (points.isEmpty()) return;
    QPainterPath path(dc_.position);
    for (const QPointF& p : points) path.lineTo(p);
    if (InPath())
        AddToPath(path, true);
    else
        StrokeShape(path);
    dc_.position = points.last();
}

void MetafilePlayer::Polygon(const QPolygonF& points) {
    if (points.size() < 2) return;
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    FillAndStroke(path);
}

void MetafilePlayer::PolyPolygon(const std::vector<QPolygonF>& polygons) {
    QPainterPath path;
    for (const QPolygonF& polygon : polygons) {
        if (polygon.size() < 2) continue;
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    if (!path.isEmpty()) FillAndStroke(path);
}

void MetafilePlayer::PolyPolyline(const std::vector<QPolygonF>& polylines) {
    QPainterPath path;
    for (const QPolygonF& polyline : polylines)
        if (polyline.size() >= 2) path.addPolygon(polyline);
    if (!path.isEmpty()) StrokeShape(path);
}

void MetafilePlayer::PolyBezier(const QPolygonF& points) {
    if (points.size() < 4) return;
    QPainterPath path(points[0]);
    for (qsizetype i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    StrokeShape(path);
}

void MetafilePlayer::PolyBezierTo(const QPolygonF& points) {
    if (points.size() < 3) return;
    QPainterPath path(dc_.position);
    qsizetype i = 0;
    for (; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (InPath())
        AddToPath(path, true);
    else
        StrokeShape(path);
    dc_.position = points[i - 1];
}

void MetafilePlayer::Rectangle(const QRectF& box) {
    QPainterPath path;
    path.addRect(box.normalized());
    FillAndStroke(path);
}

void MetafilePlayer::RoundRect(const QRectF& box, QSizeF corner) {
    QPainterPath path;
    path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
    FillAndStroke(path);
}

void MetafilePlayer::Ellipse(const QRectF& box) {
    QPainterPath path;
    path.addEllipse(box.normalized());
    FillAndStroke(path);
}

QPainterPath MetafilePlayer::ArcPath(ArcKind kind, const QRectF& box, QPointF start,
                                     QPointF end) const {
    const QRectF r = box.normalized();
    QPainterPath path;
    if (r.width() <= 0 || r.height() <= 0) return path;
    const QPointF c = r.center();
    const double rx = r.width() / 2, ry = r.height() / 2;
    // The records give radials through two points; QPainterPath wants the ellipse's parametric
    // angles (counter-clockwise for a y-down system).
    auto angle = [&](QPointF p) {
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx));
    };
    const double a0 = angle(start);
    double sweep = angle(end) - a0;
    // Arcs run counter-clockwise on the device unless the file asked otherwise; a mapping that
    // turns the y axis up reverses what that means in logical space.
    const bool flipped = LogicalToImage().determinant() < 0;
    const bool positive = dc_.clockwise == flipped;
    if (positive) {
        while (sweep <= 0) sweep += 360;
        while (sweep > 360) sweep -= 360;
    } else {
        while (sweep >= 0) sweep -= 360;
        while (sweep < -360) sweep += 360;
    }
    if (kind == ArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(r, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, sweep);
        if (kind == ArcKind::Chord) path.closeSubpath();
    }
    return path;
}

void MetafilePlayer::ArcShape(ArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    QPainterPath path = ArcPath(kind, box, start, end);
    if (path.isEmpty()) return;
    switch (kind) {
        case ArcKind::Arc: StrokeShape(path); break;
        case ArcKind::ArcTo: {
            QPainterPath joined(dc_.position);
            joined.connectPath(path);
            if (InPath())
                AddToPath(joined, true);
            else
                StrokeShape(joined);
            dc_.position = path.currentPosition();
            break;
        }
        case ArcKind::Chord:
        case ArcKind::Pie: FillAndStroke(path); break;
    }
}

void MetafilePlayer::AngleArc(QPointF centre, double radius, double startDeg, double sweepDeg) {
    if (!std::isfinite(radius) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) return;
    const QRectF r(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const bool flipped = LogicalToImage().determinant() < 0;
    // Angles count counter-clockwise as seen on the device.
    const double a0 = flipped ? -startDeg : startDeg;
    const double sweep = std::clamp(flipped ? -sweepDeg : sweepDeg, -3600.0, 3600.0);
    QPainterPath arc;
    arc.arcMoveTo(r.normalized(), a0);
    arc.arcTo(r.normalized(), a0, sweep);
    QPainterPath joined(dc_.position);
    joined.connectPath(arc);
    if (InPath())
        AddToPath(joined, true);
    else
        StrokeShape(joined);
    dc_.position = arc.currentPosition();
}

void MetafilePlayer::SetPixel(QPointF p, QRgb colour) {
    const QTransform t = LogicalToImage();
    if (!Usable(t)) return;
    const QPointF d = t.map(p);
    if (!Reasonable(QRectF(d, QSizeF(0, 0)))) return;
    const QRect pixel(int(std::floor(d.x())), int(std::floor(d.y())), 1, 1);
    ChargePaint(pixel);
    SyncClip();
    painter_.setTransform(QTransform());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(pixel, QColor(colour));
}

void MetafilePlayer::TextOut(QPointF reference, const QString& fullText, quint32 options,
                             const QRectF& rect) {
    const QTransform t = LogicalToImage();
    if (!Usable(t)) return;
    const QString text = fullText.left(kMaxTextLength);
    const bool updateCp = dc_.textAlign & 1;
    const QPointF origin = updateCp ? dc_.position : reference;
    const QPointF device = t.map(origin);
    if (!Reasonable(QRectF(device, QSizeF(0, 0)))) return;

    const bool hasRect = options & (2 | 4);
    const QRectF deviceRect = hasRect ? t.mapRect(rect.normalized()) : QRectF();
    if (hasRect && !Reasonable(deviceRect)) return;

    SyncClip();
    painter_.save();
    painter_.setTransform(QTransform());
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (options & 2) {
        ChargePaint(deviceRect);
        painter_.fillRect(deviceRect, QColor(dc_.bkColour));
    }
    if (options & 4) painter_.setClipRect(deviceRect, Qt::IntersectClip);

    const MetaFont& mf = dc_.font;
    const double yScale = std::hypot(t.m21(), t.m22());
    double pixels = std::abs(mf.Height) * yScale;
    if (mf.Height > 0) pixels *= 0.8;  // cell height to character height
    if (mf.Height == 0) pixels = 12;
    QFont font(mf.Face.isEmpty() ? QStringLiteral("Liberation Sans") : mf.Face);
    font.setPixelSize(std::clamp(int(std::lround(std::min(pixels, 1e6))), 1, kMaxFontPixels));
    font.setWeight(QFont::Weight(std::clamp(mf.Weight == 0 ? 400 : mf.Weight, 100, 900)));
    font.setItalic(mf.Italic);
    font.setUnderline(mf.Underline);
    font.setStrikeOut(mf.StrikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF metrics(font);
    const double width = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);

    double x = 0, y = 0;
    switch (dc_.textAlign & 6) {
        case 6: x = -width / 2; break;  // TA_CENTER
        case 2: x = -width; break;      // TA_RIGHT
        default: break;                 // TA_LEFT
    }
    switch (dc_.textAlign & 24) {
        case 24: break;                         // TA_BASELINE
        case 8: y = -metrics.descent(); break;  // TA_BOTTOM
        default: y = metrics.ascent(); break;   // TA_TOP
    }
    const double angle = std::isfinite(mf.Escapement) ? -mf.Escapement / 10.0 : 0.0;
    painter_.translate(device);
    painter_.rotate(angle);
    if (!text.isEmpty()) {
        ChargePaint(
            painter_.transform().mapRect(QRectF(x, y - metrics.ascent(), width, metrics.height())));
        if (dc_.bkOpaque)
            painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()),
                              QColor(dc_.bkColour));
        painter_.setFont(font);
        painter_.setPen(QColor(dc_.textColour));
        painter_.drawText(QPointF(x, y), text);
    }
    painter_.restore();

    if (updateCp && (dc_.textAlign & 6) != 6) {
        // The current position moves past the text, in the direction it was written.
        const double a = qDegreesToRadians(angle);
        const double step = (dc_.textAlign & 6) == 2 ? -width : width;
        const QPointF after = device + QPointF(step * std::cos(a), step * std::sin(a));
        bool invertible = false;
        const QTransform back = t.inverted(&invertible);
        if (invertible) dc_.position = back.map(after);
    }
}

void MetafilePlayer::DrawBitmap(const QRectF& dest, const QByteArray& header,
                                const QByteArray& bits, const QRectF& source, quint32 rop) {
    if (InPath()) return;
    const QTransform t = LogicalToImage();
    const QRectF destN = dest.normalized();
    if (!Usable(t) || !Reasonable(t.mapRect(destN))) return;
    const QRectF visible = Visible(t.mapRect(destN));
    if (visible.isEmpty()) return;
    const QSize declared = DibDeclaredSize(header);
    if (PictureTooLarge(declared.width(), declared.height())) return;  // the decoder refuses it
    budget_.Decode(qint64(declared.width()) * declared.height());
    DibPicture dib;
    try {
        dib = DecodeDib(header, bits);
    } catch (const ToolkitError&) {
        return;  // a broken bitmap inside a metafile is skipped like an unknown record
    }
    const QImage& picture = dib.Picture;
    const double rows = picture.height();
    const QRectF src =
        QRectF(source.x(), dib.BottomUp ? rows - source.y() - source.height() : source.y(),
               source.width(), source.height())
            .normalized() &
        QRectF(picture.rect());
    if (src.isEmpty() || destN.isEmpty()) return;

    // Only the part of the bitmap that lands inside the picture and the clip is kept: with a
    // mapping that neither rotates nor shears, that part is a rectangle of the source too.
    QRectF shownDest = destN;
    QRect shownSrc = src.toAlignedRect() & picture.rect();
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    if (invertible && t.m12() == 0 && t.m21() == 0 && t.type() <= QTransform::TxScale) {
        const QRectF logical = back.mapRect(visible) & destN;
        if (logical.isEmpty()) return;
        const double sx = src.width() / destN.width(), sy = src.height() / destN.height();
        shownSrc = QRectF(src.left() + (logical.left() - destN.left()) * sx,
                          src.top() + (logical.top() - destN.top()) * sy, logical.width() * sx,
                          logical.height() * sy)
                       .toAlignedRect() &
                   picture.rect();
        if (shownSrc.isEmpty()) return;
        // The whole source pixels taken, back in logical units.
        shownDest = QRectF(destN.left() + (shownSrc.left() - src.left()) / sx,
                           destN.top() + (shownSrc.top() - src.top()) / sy, shownSrc.width() / sx,
                           shownSrc.height() / sy);
    }
    ChargePaint(t.mapRect(shownDest));
    QImage image = shownSrc == picture.rect() ? picture : picture.copy(shownSrc);
    // Never more source pixels than picture pixels they cover.
    const QSizeF drawn = t.mapRect(shownDest).size();
    const int w = std::clamp(int(std::ceil(std::min(drawn.width(), 1e6))), 1, image.width());
    const int h = std::clamp(int(std::ceil(std::min(drawn.height(), 1e6))), 1, image.height());
    if (w < image.width() || h < image.height())
        image = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    Prepare(t);
    switch (rop) {
        case 0x00EE0086: painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
        case 0x008800C6:
            painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            break;
        case 0x00660046:
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            break;
        default: break;  // SRCCOPY and the rest: a plain copy
    }
    // Made opaque and drawn a band of rows at a time: a large palette bitmap never exists as a
    // whole 32-bit copy.
    constexpr int kBandRows = 256;
    const double rowHeight = shownDest.height() / image.height();
    for (int top = 0; top < image.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, image.height() - top);
        QImage band = OpaquePicture(image.copy(0, top, image.width(), rows));
        if (rop == 0x00330008) band.invertPixels();  // NOTSRCCOPY
        const QRectF bandDest(shownDest.left(), shownDest.top() + top * rowHeight,
                              shownDest.width(), rows * rowHeight);
        painter_.drawImage(bandDest, band, QRectF(band.rect()));
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QImage MetafilePlayer::BrushPattern(const QByteArray& header, const QByteArray& bits) {
    const QSize declared = DibDeclaredSize(header);
    if (PictureTooLarge(declared.width(), declared.height())) return QImage();
    budget_.Decode(qint64(declared.width()) * declared.height());
    try {
        const QImage picture = DecodeDib(header, bits).Picture;
        return OpaquePicture(picture.copy(0, 0, std::min(picture.width(), kMaxBrushPatternSide),
                                          std::min(picture.height(), kMaxBrushPatternSide)));
    } catch (const ToolkitError&) {
        return QImage();
    }
}

void MetafilePlayer::PatBlt(const QRectF& dest, quint32 rop) {
    if (InPath()) return;
    const QTransform t = LogicalToImage();
    if (!Usable(t) || !Reasonable(t.mapRect(dest.normalized()))) return;
    ChargePaint(t.mapRect(dest.normalized()));
    Prepare(t);
    QBrush brush = CurrentBrush();
    if (brush.style() != Qt::SolidPattern) brush.setTransform(t.inverted());
    switch (rop) {
        case 0x00F00021: painter_.fillRect(dest.normalized(), brush); break;  // PATCOPY
        case 0x00000042: painter_.fillRect(dest.normalized(), Qt::black); break;
        case 0x00FF0062: painter_.fillRect(dest.normalized(), Qt::white); break;
        case 0x00550009:  // DSTINVERT
            painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter_.fillRect(dest.normalized(), Qt::black);
            break;
        case 0x005A0049:  // PATINVERT
            painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter_.fillRect(dest.normalized(), brush);
            break;
        default: break;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// ---- clipping ------------------------------------------------------------------------------

void MetafilePlayer::IntersectClipRect(const QRectF& box) {
    const QTransform t = LogicalToImage();
    if (!Usable(t)) return;
    const QRegion area(ClampedRect(t.mapRect(box.normalized())));
    dc_.clip = (dc_.clip ? *dc_.clip : QRegion(target_.rect())) & area;
    ApplyClip();
}

void MetafilePlayer::ExcludeClipRect(const QRectF& box) {
    const QTransform t = LogicalToImage();
    if (!Usable(t)) return;
    const QRegion area(ClampedRect(t.mapRect(box.normalized())));
    dc_.clip = (dc_.clip ? *dc_.clip : QRegion(target_.rect())) - area;
    ApplyClip();
}

void MetafilePlayer::CombineClip(const QRegion& region, int mode) {
    const QRegion current = dc_.clip ? *dc_.clip : QRegion(target_.rect());
    switch (mode) {
        case 1: dc_.clip = current & region; break;
        case 2: dc_.clip = current | region; break;
        case 3: dc_.clip = current ^ region; break;
        case 4: dc_.clip = current - region; break;
        case 5: dc_.clip = region; break;
        default: return;
    }
    ApplyClip();
}

void MetafilePlayer::ResetClip() {
    dc_.clip.reset();
    ApplyClip();
}

// ---- paths ---------------------------------------------------------------------------------

void MetafilePlayer::BeginPath() {
    path_ = QPainterPath();
    finishedPath_.reset();
}

void MetafilePlayer::EndPath() {
    if (!path_) return;
    finishedPath_ = std::move(*path_);
    path_.reset();
}

void MetafilePlayer::AbortPath() {
    path_.reset();
    finishedPath_.reset();
}

void MetafilePlayer::CloseFigure() {
    if (path_) path_->closeSubpath();
}

void MetafilePlayer::FillPath() {
    if (!finishedPath_) return;
    QPainterPath device = *finishedPath_;
    finishedPath_.reset();
    if (!Reasonable(device.boundingRect())) return;
    ChargePaint(device.boundingRect());
    Prepare(QTransform());
    device.setFillRule(dc_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(CurrentBrush());
    painter_.drawPath(device);
}

void MetafilePlayer::StrokePath() {
    if (!finishedPath_) return;
    const QPainterPath device = *finishedPath_;
    finishedPath_.reset();
    const QTransform t = LogicalToImage();
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    if (!Usable(t) || !invertible) return;
    Paint(back.map(device), t, false);
}

void MetafilePlayer::StrokeAndFillPath() {
    if (!finishedPath_) return;
    const QPainterPath device = *finishedPath_;
    FillPath();
    finishedPath_ = device;
    StrokePath();
}
