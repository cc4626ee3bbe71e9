// Replays the drawing records of Windows metafiles (WMF and EMF) onto a picture with QPainter.
// The two file readers decode records and call this player, which keeps the device context of the
// recording program: mapping mode, window and viewport, world transform, current pen, brush and
// font, text settings, clipping, the current position and an open path.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <optional>
#include <utility>
#include <vector>

#include "picturefiles/picturebudget.h"

// Logical pens, brushes and fonts as the records describe them.
struct MetaPen {
    int Style = 0;     // PS_SOLID .. PS_INSIDEFRAME, low 4 bits
    double Width = 0;  // logical units; 0 is one device pixel
    QRgb Colour = qRgb(0, 0, 0);
};

struct MetaBrush {
    int Style = 0;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN / BS_DIBPATTERN
    int Hatch = 0;
    QRgb Colour = qRgb(255, 255, 255);
    QImage Pattern;
};

struct MetaFont {
    double Height = 0;      // logical units; negative: character height, positive: cell height
    double Escapement = 0;  // tenths of a degree, counter-clockwise
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QString Face;
};

struct MetaObject {
    enum class Kind { Pen, Brush, Font, Other } kind = Kind::Other;
    MetaPen pen;
    MetaBrush brush;
    MetaFont font;

    // The objects the records create, built one way for both metafile formats.
    static MetaObject Pen(int style, double width, QRgb colour) {
        MetaObject o;
        o.kind = Kind::Pen;
        o.pen = {style, width, colour};
        return o;
    }
    static MetaObject Brush(int style, QRgb colour, int hatch) {
        MetaObject o;
        o.kind = Kind::Brush;
        o.brush.Style = style;
        o.brush.Colour = colour;
        o.brush.Hatch = hatch;
        return o;
    }
    // A pattern brush (BS_DIBPATTERN); one whose bitmap cannot be read paints grey.
    static MetaObject PatternBrush(QImage pattern) {
        MetaObject o = Brush(3, qRgb(128, 128, 128), 0);
        o.brush.Pattern = std::move(pattern);
        return o;
    }
};

class MetafilePlayer {
public:
    // Mapping modes of the records.
    enum MapMode {
        MM_TEXT = 1,
        MM_LOMETRIC,
        MM_HIMETRIC,
        MM_LOENGLISH,
        MM_HIENGLISH,
        MM_TWIPS,
        MM_ISOTROPIC,
        MM_ANISOTROPIC
    };

    // target and budget must stay alive while the player exists; target is painted on as it is
    // (the caller fills the background), and every bitmap decoded and every area painted is
    // counted in budget, which throws once the load has done enough. deviceToImage maps the
    // recording device's pixels to the picture; devicePixelsPerMm gives the recording device's
    // resolution for the metric mapping modes.
    MetafilePlayer(QImage& target, PictureBudget& budget, const QTransform& deviceToImage,
                   double devicePixelsPerMmX, double devicePixelsPerMmY);
    ~MetafilePlayer();
    MetafilePlayer(const MetafilePlayer&) = delete;
    MetafilePlayer& operator=(const MetafilePlayer&) = delete;

    // Mapping.
    void SetMapMode(int mode);
    void SetWindowOrg(double x, double y);
    void SetWindowExt(double x, double y);
    void SetViewportOrg(double x, double y);
    void SetViewportExt(double x, double y);
    void OffsetWindowOrg(double dx, double dy);
    void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void SetWorldTransform(const QTransform& transform);
    // mode: 1 identity, 2 left multiply, 3 right multiply, 4 set.
    void ModifyWorldTransform(const QTransform& transform, int mode);

    // Settings.
    void SetTextColour(QRgb colour) { dc_.textColour = colour; }
    void SetBkColour(QRgb colour) { dc_.bkColour = colour; }
    void SetBkMode(int mode) { dc_.bkOpaque = mode == 2; }
    void SetTextAlign(int align) { dc_.textAlign = align; }
    void SetPolyFillMode(int mode) { dc_.winding = mode == 2; }
    void SetArcDirection(int direction) { dc_.clockwise = direction == 2; }
    void SaveDC();
    void RestoreDC(int which);  // negative: relative to the current level

    // Object table. StoreObject puts an object at index, or at the lowest free index when index
    // is negative (the metafile rule); out-of-range indexes are ignored.
    void SetObjectTableSize(int size);
    void StoreObject(const MetaObject& object, int index = -1);
    void SelectObject(quint32 index);  // with the stock-object bit 0x80000000 for stock objects
    void SelectStockObject(quint32 number);
    void DeleteObject(quint32 index);

    // Drawing, in logical coordinates.
    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    void Polyline(const QPolygonF& points);
    void PolylineTo(const QPolygonF& points);
    void Polygon(const QPolygonF& points);
    void PolyPolygon(const std::vector<QPolygonF>& polygons);
    void PolyPolyline(const std::vector<QPolygonF>& polylines);
    void PolyBezier(const QPolygonF& points);
    void PolyBezierTo(const QPolygonF& points);
    void Rectangle(const QRectF& box);
    void RoundRect(const QRectF& box, QSizeF corner);
    void Ellipse(const QRectF& box);
    enum class ArcKind { Arc, ArcTo, Chord, Pie };
    void ArcShape(ArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void AngleArc(QPointF centre, double radius, double startDeg, double sweepDeg);
    void SetPixel(QPointF p, QRgb colour);
    // options: ETO_OPAQUE 2, ETO_CLIPPED 4. reference is ignored when TA_UPDATECP is set.
    void TextOut(QPointF reference, const QString& text, quint32 options, const QRectF& rect);
    // An embedded bitmap (information header with colour table, and pixel rows) blitted to a
    // logical rectangle; source is the part of the bitmap used, its y counted from the bitmap's
    // first row in the record (the bottom row of a bottom-up bitmap). The bitmap is decoded only
    // when some of it shows, and only the part that shows is kept, at the size it is drawn. A
    // broken bitmap draws nothing.
    void DrawBitmap(const QRectF& dest, const QByteArray& header, const QByteArray& bits,
                    const QRectF& source, quint32 rop);
    // The pattern of a pattern brush from an embedded bitmap: at most its top-left
    // kMaxBrushPatternSide square, opaque. Null for a broken bitmap.
    QImage BrushPattern(const QByteArray& header, const QByteArray& bits);
    // A raster operation without source picture (brush, black, white, invert).
    void PatBlt(const QRectF& dest, quint32 rop);

    // Clipping.
    void IntersectClipRect(const QRectF& box);
    void ExcludeClipRect(const QRectF& box);
    void ResetClip();
    // Combines the clip with a region given in picture pixels. mode: 1 and, 2 or, 3 xor,
    // 4 difference, 5 copy.
    void CombineClip(const QRegion& region, int mode);
    const QTransform& DeviceToImage() const { return deviceToImage_; }

    // Paths.
    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();

    static QRgb ColourRef(quint32 colorref) {
        return qRgb(int(colorref & 0xff), int((colorref >> 8) & 0xff),
                    int((colorref >> 16) & 0xff));
    }

private:
    struct DeviceContext {
        int mapMode = MM_TEXT;
        QPointF windowOrg{0, 0};
        QSizeF windowExt{1, 1};
        QPointF viewportOrg{0, 0};
        QSizeF viewportExt{1, 1};
        QTransform world;
        MetaPen pen;
        MetaBrush brush;
        MetaFont font;
        QRgb textColour = qRgb(0, 0, 0);
        QRgb bkColour = qRgb(255, 255, 255);
        bool bkOpaque = true;
        int textAlign = 0;
        bool winding = false;
        bool clockwise = false;
        QPointF position{0, 0};
        std::optional<QRegion> clip;  // in picture pixels; none: the whole picture
    };

    QTransform LogicalToImage() const;
    // The part of a rectangle in picture pixels that can change: inside the picture and the clip.
    QRectF Visible(const QRectF& device) const;
    // Counts the visible part of what a drawing operation covers (picture pixels) in the budget.
    void ChargePaint(const QRectF& device);
    bool Usable(const QTransform& t) const;
    // The pen for drawing under t; inPictureUnits tells that its width is in picture pixels and
    // the shape must be drawn mapped, without t.
    QPen CurrentPen(const QTransform& t, bool* inPictureUnits) const;
    QBrush CurrentBrush() const;
    // The clip changed (counted in the budget); the painter gets it at the next drawing.
    void ApplyClip();
    void ChargeClip(const QRegion& region);
    void SyncClip();
    void Prepare(const QTransform& t);  // transform, background mode for hatches
    void Paint(const QPainterPath& logical, const QTransform& t, bool fill);
    void StrokeShape(const QPainterPath& path);
    void FillAndStroke(const QPainterPath& path);
    QPainterPath ArcPath(ArcKind kind, const QRectF& box, QPointF start, QPointF end) const;
    bool InPath() const { return path_.has_value(); }
    void AddToPath(const QPainterPath& logical, bool connectFromCurrent);

    QImage& target_;
    PictureBudget& budget_;
    QPainter painter_;
    bool clipApplied_ = true;
    QTransform deviceToImage_;
    double pixelsPerMmX_;
    double pixelsPerMmY_;
    DeviceContext dc_;
    std::vector<DeviceContext> saved_;
    std::vector<std::optional<MetaObject>> objects_;
    std::optional<QPainterPath> path_;          // being recorded, in picture pixels
    std::optional<QPainterPath> finishedPath_;  // closed by EndPath, waiting to be used
};
