// Windows metafiles: an optional 22-byte placeable header with the picture's bounding box and
// units per inch, the 18-byte metafile header, then records of a 32-bit size in 16-bit words, a
// 16-bit function number and 16-bit parameters (coordinates mostly in reverse order, y before x).
#include <cmath>
#include <optional>
#include <utility>

#include "picturefiles/bytereader.h"
#include "picturefiles/metafile.h"
#include "picturefiles/metafileplayer.h"
#include "picturefiles/picturelimits.h"
#include "picturefiles/rasterreaders.h"
#include "toolkit/cp1252.h"
#include "toolkit/messages.h"
#include "toolkit/toolkiterror.h"

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qint64 kPlaceableSize = 22;
constexpr qint64 kHeaderSize = 18;

enum WmfRecord : quint16 {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_REALIZEPALETTE = 0x0035,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTCLIPREGION = 0x012C,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// Parameter word i of a record (the parameters start after size and function).
qint16 W(const ByteReader& p, qint64 i) { return p.I16(2 * i); }
quint16 UW(const ByteReader& p, qint64 i) { return p.U16(2 * i); }

// A box given as bottom, right, top, left starting at word i.
QRectF ReversedBox(const ByteReader& p, qint64 i) {
    return QRectF(QPointF(W(p, i + 3), W(p, i + 2)), QPointF(W(p, i + 1), W(p, i)));
}

QPolygonF Points16(const ByteReader& p, qint64 firstByte, qint64 count) {
    QPolygonF points;
    if (count <= 0 || !p.Has(firstByte, count * 4)) return points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        points.append(QPointF(p.I16(firstByte + 4 * i), p.I16(firstByte + 4 * i + 2)));
    return points;
}

// The packed bitmap at byte `at` to the end of the record, split into its information header
// with colour table and its pixel rows; nothing when the header is not a bitmap header.
std::optional<std::pair<QByteArray, QByteArray>> PackedDib(const ByteReader& p, qint64 at) {
    if (!p.Has(at, 0)) return std::nullopt;
    const QByteArray packed(reinterpret_cast<const char*>(p.Data() + at), p.Size() - at);
    const qint64 headerLength = DibHeaderLength(packed);
    if (headerLength < 0) return std::nullopt;
    return std::make_pair(packed.left(headerLength), packed.mid(headerLength));
}

void Blit(MetafilePlayer& player, const ByteReader& p, qint64 dibAt, const QRectF& dest,
          double xSrc, double ySrc, double wSrc, double hSrc, quint32 rop) {
    if (const auto dib = PackedDib(p, dibAt))
        player.DrawBitmap(dest, dib->first, dib->second, QRectF(xSrc, ySrc, wSrc, hSrc), rop);
}

QString Text8(const ByteReader& p, qint64 at, qint64 count) {
    if (count <= 0 || !p.Has(at, count)) return QString();
    return FromCp1252(reinterpret_cast<const char*>(p.Data() + at), count);
}

void PlayRecord(MetafilePlayer& player, quint16 function, const ByteReader& p, qint64 recordWords) {
    using ArcKind = MetafilePlayer::ArcKind;
    switch (function) {
        case META_SAVEDC: player.SaveDC(); break;
        case META_RESTOREDC: player.RestoreDC(W(p, 0)); break;
        case META_SETBKMODE: player.SetBkMode(UW(p, 0)); break;
        case META_SETPOLYFILLMODE: player.SetPolyFillMode(UW(p, 0)); break;
        case META_SETTEXTALIGN: player.SetTextAlign(UW(p, 0)); break;
        case META_SETBKCOLOR: player.SetBkColour(MetafilePlayer::ColourRef(p.U32(0))); break;
        case META_SETTEXTCOLOR: player.SetTextColour(MetafilePlayer::ColourRef(p.U32(0))); break;
        case META_SETMAPMODE: break;  // the picture is always mapped from its window to its frame
        case META_SETWINDOWORG: player.SetWindowOrg(W(p, 1), W(p, 0)); break;
        case META_SETWINDOWEXT: player.SetWindowExt(W(p, 1), W(p, 0)); break;
        case META_OFFSETWINDOWORG: player.OffsetWindowOrg(W(p, 1), W(p, 0)); break;
        case META_SCALEWINDOWEXT: player.ScaleWindowExt(W(p, 3), W(p, 2), W(p, 1), W(p, 0)); break;
        case META_MOVETO: player.MoveTo(QPointF(W(p, 1), W(p, 0))); break;
        case META_LINETO: player.LineTo(QPointF(W(p, 1), W(p, 0))); break;
        case META_RECTANGLE: player.Rectangle(ReversedBox(p, 0)); break;
        case META_ELLIPSE: player.Ellipse(ReversedBox(p, 0)); break;
        case META_ROUNDRECT: player.RoundRect(ReversedBox(p, 2), QSizeF(W(p, 1), W(p, 0))); break;
        case META_ARC:
        case META_PIE:
        case META_CHORD: {
            const ArcKind kind = function == META_ARC   ? ArcKind::Arc
                                 : function == META_PIE ? ArcKind::Pie
                                                        : ArcKind::Chord;
            player.ArcShape(kind, ReversedBox(p, 4), QPointF(W(p, 3), W(p, 2)),
                            QPointF(W(p, 1), W(p, 0)));
            break;
        }
        case META_POLYGON: player.Polygon(Points16(p, 2, UW(p, 0))); break;
        case META_POLYLINE: player.Polyline(Points16(p, 2, UW(p, 0))); break;
        case META_POLYPOLYGON: {
            const qint64 count = UW(p, 0);
            if (!p.Has(2, count * 2)) break;
            std::vector<QPolygonF> polygons;
            qint64 at = 2 + count * 2;
            for (qint64 i = 0; i < count; ++i) {
                const qint64 points = UW(p, 1 + i);
                if (!p.Has(at, points * 4)) break;
                polygons.push_back(Points16(p, at, points));
                at += points * 4;
            }
            player.PolyPolygon(polygons);
            break;
        }
        case META_SETPIXEL:
            player.SetPixel(QPointF(W(p, 3), W(p, 2)), MetafilePlayer::ColourRef(p.U32(0)));
            break;
        case META_TEXTOUT: {
            const qint64 count = UW(p, 0);
            const qint64 after = 2 + ((count + 1) & ~qint64(1));
            if (!p.Has(after, 4)) break;
            player.TextOut(QPointF(p.I16(after + 2), p.I16(after)), Text8(p, 2, count), 0,
                           QRectF());
            break;
        }
        case META_EXTTEXTOUT: {
            if (!p.Has(0, 8)) break;
            const qint64 count = UW(p, 2);
            const quint16 options = UW(p, 3);
            const bool hasRect = options & (2 | 4);
            const QRectF rect =
                hasRect ? QRectF(QPointF(W(p, 4), W(p, 5)), QPointF(W(p, 6), W(p, 7))) : QRectF();
            player.TextOut(QPointF(W(p, 1), W(p, 0)), Text8(p, hasRect ? 16 : 8, count), options,
                           rect);
            break;
        }
        case META_SELECTOBJECT: player.SelectObject(UW(p, 0)); break;
        case META_DELETEOBJECT: player.DeleteObject(UW(p, 0)); break;
        case META_CREATEPENINDIRECT: {
            player.StoreObject(
                MetaObject::Pen(UW(p, 0), W(p, 1), MetafilePlayer::ColourRef(p.U32(6))));
            break;
        }
        case META_CREATEBRUSHINDIRECT: {
            player.StoreObject(
                MetaObject::Brush(UW(p, 0), MetafilePlayer::ColourRef(p.U32(2)), UW(p, 3)));
            break;
        }
        case META_DIBCREATEPATTERNBRUSH: {
            QImage pattern;
            if (UW(p, 1) == 0)  // colours given as RGB, not as palette indexes
                if (const auto dib = PackedDib(p, 4))
                    pattern = player.BrushPattern(dib->first, dib->second);
            player.StoreObject(MetaObject::PatternBrush(std::move(pattern)));
            break;
        }
        case META_CREATEFONTINDIRECT: {
            MetaObject font;
            font.kind = MetaObject::Kind::Font;
            font.font.Height = W(p, 0);
            font.font.Escapement = W(p, 2);
            font.font.Weight = W(p, 4);
            font.font.Italic = p.U8(10);
            font.font.Underline = p.U8(11);
            font.font.StrikeOut = p.U8(12);
            QByteArray face;
            for (qint64 i = 18; i < 18 + 32 && p.Has(i, 1) && p.U8(i) != 0; ++i)
                face.append(char(p.U8(i)));
            font.font.Face = FromCp1252(face.constData(), face.size());
            player.StoreObject(font);
            break;
        }
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_CREATEREGION:
            player.StoreObject(MetaObject());  // takes a slot in the object table all the same
            break;
        case META_INTERSECTCLIPRECT: player.IntersectClipRect(ReversedBox(p, 0)); break;
        case META_EXCLUDECLIPRECT: player.ExcludeClipRect(ReversedBox(p, 0)); break;
        case META_SELECTCLIPREGION: player.ResetClip(); break;
        case META_PATBLT:
            player.PatBlt(QRectF(W(p, 5), W(p, 4), W(p, 3), W(p, 2)), p.U32(0));
            break;
        case META_DIBBITBLT:
            if (recordWords == 3 + (META_DIBBITBLT >> 8)) {  // without bitmap: a fill
                player.PatBlt(QRectF(W(p, 8), W(p, 7), W(p, 6), W(p, 5)), p.U32(0));
            } else {
                Blit(player, p, 16, QRectF(W(p, 7), W(p, 6), W(p, 5), W(p, 4)), W(p, 3), W(p, 2),
                     W(p, 5), W(p, 4), p.U32(0));
            }
            break;
        case META_DIBSTRETCHBLT:
            if (recordWords == 3 + (META_DIBSTRETCHBLT >> 8)) {
                player.PatBlt(QRectF(W(p, 10), W(p, 9), W(p, 8), W(p, 7)), p.U32(0));
            } else {
                Blit(player, p, 20, QRectF(W(p, 9), W(p, 8), W(p, 7), W(p, 6)), W(p, 5), W(p, 4),
                     W(p, 3), W(p, 2), p.U32(0));
            }
            break;
        case META_STRETCHDIB:
            if (UW(p, 2) != 0) break;  // palette-index colours
            Blit(player, p, 22, QRectF(W(p, 10), W(p, 9), W(p, 8), W(p, 7)), W(p, 6), W(p, 5),
                 W(p, 4), W(p, 3), p.U32(0));
            break;
        case META_SETDIBTODEV:
            if (UW(p, 0) != 0) break;
            Blit(player, p, 18, QRectF(W(p, 8), W(p, 7), W(p, 6), W(p, 5)), W(p, 4), W(p, 3),
                 W(p, 6), W(p, 5), 0x00CC0020);
            break;
        default: break;  // escapes, palettes and everything else we do not draw
    }
}

// Walks the records from `first`, calling visit(function, params, words) for each until the end
// record. Throws "Metadatei ist ungültig" for a record that does not fit the file.
template <typename Visit>
void ForEachRecord(const ByteReader& file, qint64 first, Visit visit) {
    qint64 at = first;
    while (at < file.Size()) {
        if (!file.Has(at, 6)) throw ToolkitError(kInvalidMetafile);
        const qint64 words = file.U32(at);
        const quint16 function = file.U16(at + 4);
        if (function == META_EOF) return;
        if (words < 3 || words > (file.Size() - at) / 2) throw ToolkitError(kInvalidMetafile);
        visit(function, file.Sub(at + 6, words * 2 - 6), words);
        at += words * 2;
    }
}

}  // namespace

QImage DecodeWmf(const QByteArray& data) {
    PictureBudget budget;
    return DecodeWmf(data, budget);
}

QImage DecodeWmf(const QByteArray& data, PictureBudget& budget) {
    const ByteReader file(data);
    const bool placeable = file.Has(0, 4) && file.U32(0) == kPlaceableKey;
    const qint64 headerAt = placeable ? kPlaceableSize : 0;
    if (!file.Has(headerAt, kHeaderSize)) throw ToolkitError(kStreamReadError);
    const quint16 type = file.U16(headerAt);
    const quint16 headerWords = file.U16(headerAt + 2);
    if ((type != 1 && type != 2) || headerWords != 9) throw ToolkitError(kInvalidMetafile);
    const qint64 recordsAt = headerAt + kHeaderSize;

    // The picture's window in logical units and its size in pixels. The placeable header gives
    // both; a bare metafile is taken at one pixel per unit of the window it sets.
    QRectF window;
    qint64 width = 0, height = 0;
    if (placeable) {
        const QRectF box(QPointF(file.I16(6), file.I16(8)), QPointF(file.I16(10), file.I16(12)));
        const qint64 unitsPerInch = file.U16(14);
        if (unitsPerInch == 0 || box.width() == 0 || box.height() == 0)
            throw ToolkitError(kInvalidMetafile);
        // Through hundredths of a millimetre, as the size is kept for a metafile picture.
        auto pixels = [unitsPerInch](double units) {
            const qint64 hundredthsMm = std::llround(std::abs(units) * 2540 / unitsPerInch);
            return std::max<qint64>(1, std::llround(hundredthsMm * 96 / 2540.0));
        };
        window = box;
        width = pixels(box.width());
        height = pixels(box.height());
    } else {
        QPointF origin(0, 0);
        QSizeF extent;
        bool haveExtent = false;
        ForEachRecord(file, recordsAt, [&](quint16 function, const ByteReader& p, qint64) {
            if (function == META_SETWINDOWORG) origin = QPointF(W(p, 1), W(p, 0));
            if (function == META_SETWINDOWEXT && !haveExtent && W(p, 0) != 0 && W(p, 1) != 0) {
                extent = QSizeF(W(p, 1), W(p, 0));
                haveExtent = true;
            }
        });
        if (!haveExtent) throw ToolkitError(kInvalidMetafile);
        window = QRectF(origin, extent);
        width = qint64(std::abs(extent.width()));
        height = qint64(std::abs(extent.height()));
    }
    if (PictureTooLarge(width, height)) throw ToolkitError(kInvalidMetafile);
    // A record that does not fit refuses the file before a large picture is made for it.
    if (placeable) ForEachRecord(file, recordsAt, [](quint16, const ByteReader&, qint64) {});

    QImage picture(int(width), int(height), QImage::Format_RGB32);
    if (picture.isNull()) throw ToolkitError(kInvalidMetafile);
    picture.fill(Qt::white);
    {
        MetafilePlayer player(picture, budget, QTransform(), 96 / 25.4, 96 / 25.4);
        player.SetMapMode(MetafilePlayer::MM_ANISOTROPIC);
        player.SetViewportOrg(0, 0);
        player.SetViewportExt(double(width), double(height));
        player.SetWindowOrg(window.left(), window.top());
        player.SetWindowExt(window.width(), window.height());
        player.SetObjectTableSize(file.U16(headerAt + 10));
        ForEachRecord(file, recordsAt, [&](quint16 function, const ByteReader& p, qint64 words) {
            PlayRecord(player, function, p, words);
        });
    }
    return picture;
}
