// Enhanced metafiles: a header record with the picture frame, then 32-bit records of type and
// size. Field offsets below are byte offsets from the start of each record.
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

constexpr quint32 kEmfSignature = 0x464D4520;  // " EMF"
constexpr double kScreenDpi = 96;

enum EmfRecord : quint32 {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_SETARCDIRECTION = 57,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

QPointF Point32(const ByteReader& r, qint64 at) { return QPointF(r.I32(at), r.I32(at + 4)); }

QRectF Rect32(const ByteReader& r, qint64 at) {
    return QRectF(QPointF(r.I32(at), r.I32(at + 4)), QPointF(r.I32(at + 8), r.I32(at + 12)));
}

QTransform Xform(const ByteReader& r, qint64 at) {
    return QTransform(r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12), r.F32(at + 16),
                      r.F32(at + 20));
}

QByteArray Bytes(const ByteReader& r, qint64 at, qint64 length) {
    if (!r.Has(at, length)) return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(r.Data() + at), length);
}

// Points of a poly record: count at `countAt`, then the points, 8 or 4 bytes each.
QPolygonF Points(const ByteReader& r, qint64 countAt, bool small) {
    const qint64 count = r.U32(countAt);
    const qint64 step = small ? 4 : 8;
    const qint64 first = countAt + 4;
    if (!r.Has(first, count * step) || count > r.Size()) return QPolygonF();
    QPolygonF points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = first + i * step;
        points.append(small ? QPointF(r.I16(at), r.I16(at + 2)) : Point32(r, at));
    }
    return points;
}

// EMR_POLYPOLY*: number of polygons, total points, the counts, then all points.
std::vector<QPolygonF> PolyPoints(const ByteReader& r, bool small) {
    const qint64 polygons = r.U32(24);
    const qint64 total = r.U32(28);
    const qint64 step = small ? 4 : 8;
    const qint64 countsAt = 32;
    const qint64 pointsAt = countsAt + polygons * 4;
    std::vector<QPolygonF> result;
    if (polygons > r.Size() || total > r.Size() || !r.Has(countsAt, polygons * 4) ||
        !r.Has(pointsAt, total * step))
        return result;
    qint64 next = 0;
    for (qint64 p = 0; p < polygons; ++p) {
        const qint64 count = r.U32(countsAt + p * 4);
        if (count > total - next) break;
        QPolygonF polygon;
        polygon.reserve(count);
        for (qint64 i = 0; i < count; ++i, ++next) {
            const qint64 at = pointsAt + next * step;
            polygon.append(small ? QPointF(r.I16(at), r.I16(at + 2)) : Point32(r, at));
        }
        result.push_back(std::move(polygon));
    }
    return result;
}

// The bitmap of a blit or pattern record, given by offsets and sizes within the record: its
// information header with colour table, and its pixel rows.
std::optional<std::pair<QByteArray, QByteArray>> RecordDib(const ByteReader& r, qint64 offBmiAt,
                                                           qint64 cbBmiAt, qint64 offBitsAt,
                                                           qint64 cbBitsAt) {
    const qint64 offBmi = r.U32(offBmiAt), cbBmi = r.U32(cbBmiAt);
    const qint64 offBits = r.U32(offBitsAt), cbBits = r.U32(cbBitsAt);
    if (cbBmi == 0 || !r.Has(offBmi, cbBmi) || !r.Has(offBits, cbBits)) return std::nullopt;
    return std::make_pair(Bytes(r, offBmi, cbBmi), Bytes(r, offBits, cbBits));
}

void Blit(MetafilePlayer& player, const ByteReader& r, const QRectF& dest, double xSrc, double ySrc,
          double cxSrc, double cySrc, quint32 rop, qint64 offBmiAt) {
    if (const auto dib = RecordDib(r, offBmiAt, offBmiAt + 4, offBmiAt + 8, offBmiAt + 12))
        player.DrawBitmap(dest, dib->first, dib->second, QRectF(xSrc, ySrc, cxSrc, cySrc), rop);
}

MetaFont LogFontW(const ByteReader& r, qint64 at) {
    MetaFont font;
    font.Height = r.I32(at);
    font.Escapement = r.I32(at + 8);
    font.Weight = r.I32(at + 16);
    font.Italic = r.U8(at + 20);
    font.Underline = r.U8(at + 21);
    font.StrikeOut = r.U8(at + 22);
    QString face;
    for (int i = 0; i < 32; ++i) {
        const quint16 c = r.U16(at + 28 + 2 * i);
        if (c == 0) break;
        face.append(QChar(c));
    }
    font.Face = face;
    return font;
}

void PlayRecord(MetafilePlayer& player, quint32 type, const ByteReader& r) {
    using ArcKind = MetafilePlayer::ArcKind;
    const qint64 size = r.Size();
    switch (type) {
        case EMR_POLYBEZIER: player.PolyBezier(Points(r, 24, false)); break;
        case EMR_POLYGON: player.Polygon(Points(r, 24, false)); break;
        case EMR_POLYLINE: player.Polyline(Points(r, 24, false)); break;
        case EMR_POLYBEZIERTO: player.PolyBezierTo(Points(r, 24, false)); break;
        case EMR_POLYLINETO: player.PolylineTo(Points(r, 24, false)); break;
        case EMR_POLYBEZIER16: player.PolyBezier(Points(r, 24, true)); break;
        case EMR_POLYGON16: player.Polygon(Points(r, 24, true)); break;
        case EMR_POLYLINE16: player.Polyline(Points(r, 24, true)); break;
        case EMR_POLYBEZIERTO16: player.PolyBezierTo(Points(r, 24, true)); break;
        case EMR_POLYLINETO16: player.PolylineTo(Points(r, 24, true)); break;
        case EMR_POLYPOLYLINE: player.PolyPolyline(PolyPoints(r, false)); break;
        case EMR_POLYPOLYGON: player.PolyPolygon(PolyPoints(r, false)); break;
        case EMR_POLYPOLYLINE16: player.PolyPolyline(PolyPoints(r, true)); break;
        case EMR_POLYPOLYGON16: player.PolyPolygon(PolyPoints(r, true)); break;
        case EMR_SETWINDOWEXTEX: player.SetWindowExt(r.I32(8), r.I32(12)); break;
        case EMR_SETWINDOWORGEX: player.SetWindowOrg(r.I32(8), r.I32(12)); break;
        case EMR_SETVIEWPORTEXTEX: player.SetViewportExt(r.I32(8), r.I32(12)); break;
        case EMR_SETVIEWPORTORGEX: player.SetViewportOrg(r.I32(8), r.I32(12)); break;
        case EMR_SCALEVIEWPORTEXTEX:
            player.ScaleViewportExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
            break;
        case EMR_SCALEWINDOWEXTEX:
            player.ScaleWindowExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20));
            break;
        case EMR_SETPIXELV:
            player.SetPixel(Point32(r, 8), MetafilePlayer::ColourRef(r.U32(16)));
            break;
        case EMR_SETMAPMODE: player.SetMapMode(int(r.U32(8))); break;
        case EMR_SETBKMODE: player.SetBkMode(int(r.U32(8))); break;
        case EMR_SETPOLYFILLMODE: player.SetPolyFillMode(int(r.U32(8))); break;
        case EMR_SETTEXTALIGN: player.SetTextAlign(int(r.U32(8))); break;
        case EMR_SETTEXTCOLOR: player.SetTextColour(MetafilePlayer::ColourRef(r.U32(8))); break;
        case EMR_SETBKCOLOR: player.SetBkColour(MetafilePlayer::ColourRef(r.U32(8))); break;
        case EMR_MOVETOEX: player.MoveTo(Point32(r, 8)); break;
        case EMR_LINETO: player.LineTo(Point32(r, 8)); break;
        case EMR_EXCLUDECLIPRECT: player.ExcludeClipRect(Rect32(r, 8)); break;
        case EMR_INTERSECTCLIPRECT: player.IntersectClipRect(Rect32(r, 8)); break;
        case EMR_SAVEDC: player.SaveDC(); break;
        case EMR_RESTOREDC: player.RestoreDC(r.I32(8)); break;
        case EMR_SETWORLDTRANSFORM:
            if (r.Has(8, 24)) player.SetWorldTransform(Xform(r, 8));
            break;
        case EMR_MODIFYWORLDTRANSFORM:
            if (r.Has(8, 28)) player.ModifyWorldTransform(Xform(r, 8), int(r.U32(32)));
            break;
        case EMR_SELECTOBJECT: player.SelectObject(r.U32(8)); break;
        case EMR_DELETEOBJECT: player.DeleteObject(r.U32(8)); break;
        case EMR_CREATEPEN: {
            if (!r.Has(8, 20)) break;
            player.StoreObject(
                MetaObject::Pen(int(r.U32(12)), r.I32(16), MetafilePlayer::ColourRef(r.U32(24))),
                int(r.U32(8) & 0xffff));
            break;
        }
        case EMR_EXTCREATEPEN: {
            if (!r.Has(8, 40)) break;
            const quint32 style = r.U32(28);
            player.StoreObject(
                MetaObject::Pen(r.U32(36) == 1 ? 5 : int(style & 0xffff),  // a null brush: nothing
                                (style & 0x00010000) ? double(r.U32(32)) : 0.0,  // or hairline
                                MetafilePlayer::ColourRef(r.U32(40))),
                int(r.U32(8) & 0xffff));
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            if (!r.Has(8, 16)) break;
            player.StoreObject(
                MetaObject::Brush(int(r.U32(12)), MetafilePlayer::ColourRef(r.U32(16)),
                                  int(r.U32(20))),
                int(r.U32(8) & 0xffff));
            break;
        }
        case EMR_CREATEMONOBRUSH:
        case EMR_CREATEDIBPATTERNBRUSHPT: {
            if (!r.Has(8, 24)) break;
            QImage pattern;
            if (const auto dib = RecordDib(r, 16, 20, 24, 28))
                pattern = player.BrushPattern(dib->first, dib->second);
            player.StoreObject(MetaObject::PatternBrush(std::move(pattern)),
                               int(r.U32(8) & 0xffff));
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            if (!r.Has(12, 92)) break;
            MetaObject font;
            font.kind = MetaObject::Kind::Font;
            font.font = LogFontW(r, 12);
            player.StoreObject(font, int(r.U32(8) & 0xffff));
            break;
        }
        case EMR_ELLIPSE: player.Ellipse(Rect32(r, 8)); break;
        case EMR_RECTANGLE: player.Rectangle(Rect32(r, 8)); break;
        case EMR_ROUNDRECT: player.RoundRect(Rect32(r, 8), QSizeF(r.I32(24), r.I32(28))); break;
        case EMR_ARC:
            player.ArcShape(ArcKind::Arc, Rect32(r, 8), Point32(r, 24), Point32(r, 32));
            break;
        case EMR_ARCTO:
            player.ArcShape(ArcKind::ArcTo, Rect32(r, 8), Point32(r, 24), Point32(r, 32));
            break;
        case EMR_CHORD:
            player.ArcShape(ArcKind::Chord, Rect32(r, 8), Point32(r, 24), Point32(r, 32));
            break;
        case EMR_PIE:
            player.ArcShape(ArcKind::Pie, Rect32(r, 8), Point32(r, 24), Point32(r, 32));
            break;
        case EMR_ANGLEARC:
            if (r.Has(8, 20)) player.AngleArc(Point32(r, 8), r.U32(16), r.F32(20), r.F32(24));
            break;
        case EMR_SETARCDIRECTION: player.SetArcDirection(int(r.U32(8))); break;
        case EMR_BEGINPATH: player.BeginPath(); break;
        case EMR_ENDPATH: player.EndPath(); break;
        case EMR_CLOSEFIGURE: player.CloseFigure(); break;
        case EMR_FILLPATH: player.FillPath(); break;
        case EMR_STROKEANDFILLPATH: player.StrokeAndFillPath(); break;
        case EMR_STROKEPATH: player.StrokePath(); break;
        case EMR_SELECTCLIPPATH:
        case EMR_ABORTPATH: player.AbortPath(); break;
        case EMR_EXTSELECTCLIPRGN: {
            const qint64 dataSize = r.U32(8);
            const int mode = int(r.U32(12));
            if (dataSize == 0) {
                if (mode == 5) player.ResetClip();
                break;
            }
            // Region data: a 32-byte header with the rectangle count, then the rectangles in
            // device units.
            if (!r.Has(16, dataSize) || dataSize < 32) break;
            const qint64 count = r.U32(16 + 8);
            if (count > (dataSize - 32) / 16) break;
            QRegion region;
            for (qint64 i = 0; i < count; ++i) {
                const QRectF box = player.DeviceToImage().mapRect(Rect32(r, 48 + 16 * i));
                if (!std::isfinite(box.left()) || std::abs(box.left()) > 1e7 ||
                    std::abs(box.right()) > 1e7 || std::abs(box.top()) > 1e7 ||
                    std::abs(box.bottom()) > 1e7)
                    continue;
                region += box.toAlignedRect();
            }
            player.CombineClip(region, mode);
            break;
        }
        case EMR_BITBLT:
        case EMR_STRETCHBLT: {
            if (!r.Has(8, 92)) break;
            const QRectF dest(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
            const quint32 rop = r.U32(40);
            if (r.U32(88) == 0) {  // no source bitmap: a pattern or fill operation
                player.PatBlt(dest, rop);
                break;
            }
            const bool stretch = type == EMR_STRETCHBLT && r.Has(100, 8);
            Blit(player, r, dest, r.I32(44), r.I32(48), stretch ? r.I32(100) : r.I32(32),
                 stretch ? r.I32(104) : r.I32(36), rop, 84);
            break;
        }
        case EMR_STRETCHDIBITS:
            if (!r.Has(8, 72)) break;
            Blit(player, r, QRectF(r.I32(24), r.I32(28), r.I32(72), r.I32(76)), r.I32(32),
                 r.I32(36), r.I32(40), r.I32(44), r.U32(68), 48);
            break;
        case EMR_SETDIBITSTODEVICE:
            if (!r.Has(8, 68)) break;
            Blit(player, r, QRectF(r.I32(24), r.I32(28), r.I32(40), r.I32(44)), r.I32(32),
                 r.I32(36), r.I32(40), r.I32(44), 0x00CC0020, 48);
            break;
        case EMR_EXTTEXTOUTA:
        case EMR_EXTTEXTOUTW: {
            if (!r.Has(8, 68)) break;
            const qint64 chars = r.U32(44);
            const qint64 offset = r.U32(48);
            const quint32 options = r.U32(52);
            const bool wide = type == EMR_EXTTEXTOUTW;
            if (chars > size || !r.Has(offset, chars * (wide ? 2 : 1))) break;
            QString text;
            if (wide) {
                text.reserve(chars);
                for (qint64 i = 0; i < chars; ++i) text.append(QChar(r.U16(offset + 2 * i)));
            } else {
                text = FromCp1252(reinterpret_cast<const char*>(r.Data() + offset), chars);
            }
            player.TextOut(Point32(r, 36), text, options, Rect32(r, 56));
            break;
        }
        default: break;  // comments, palettes and everything else we do not draw
    }
}

// Walks the records from `first` to `end`, calling visit(type, record) for each until the end
// record. Throws "Metadatei ist ungültig" for a record that does not fit the file.
template <typename Visit>
void ForEachRecord(const ByteReader& file, qint64 first, qint64 end, Visit visit) {
    qint64 at = first;
    while (at < end) {
        if (end - at < 8) throw ToolkitError(kInvalidMetafile);
        const quint32 type = file.U32(at);
        const qint64 size = file.U32(at + 4);
        if (size < 8 || size > end - at) throw ToolkitError(kInvalidMetafile);
        if (type == EMR_EOF) return;
        visit(type, file.Sub(at, size));
        at += size;
    }
}

}  // namespace

QImage DecodeEmf(const QByteArray& data) {
    PictureBudget budget;
    return DecodeEmf(data, budget);
}

QImage DecodeEmf(const QByteArray& data, PictureBudget& budget) {
    const ByteReader file(data);
    if (file.Size() < 88) throw ToolkitError(kStreamReadError);
    if (file.U32(0) != EMR_HEADER || file.U32(40) != kEmfSignature)
        throw ToolkitError(kInvalidMetafile);
    const qint64 headerSize = file.U32(4);
    const qint64 totalBytes = file.U32(48);
    if (headerSize < 88 || totalBytes < headerSize) throw ToolkitError(kInvalidMetafile);
    if (totalBytes > file.Size()) throw ToolkitError(kStreamReadError);

    // Resolution of the recording device: pixels and size in millimetres (or micrometres).
    double mmX = file.I32(80), mmY = file.I32(84);
    if (headerSize >= 108 && file.I32(100) > 0 && file.I32(104) > 0) {
        mmX = file.I32(100) / 1000.0;
        mmY = file.I32(104) / 1000.0;
    }
    const double deviceX = file.I32(72), deviceY = file.I32(76);
    const bool deviceKnown = deviceX > 0 && deviceY > 0 && mmX > 0 && mmY > 0;
    const double perMmX = deviceKnown ? deviceX / mmX : kScreenDpi / 25.4;
    const double perMmY = deviceKnown ? deviceY / mmY : kScreenDpi / 25.4;

    // The frame, in hundredths of a millimetre, sets the picture size; files without a usable
    // frame fall back to their bounds in device pixels.
    const QRectF frame = Rect32(file, 24);
    const QRectF bounds = Rect32(file, 8);
    QRectF frameDevice;
    qint64 width, height;
    if (frame.width() > 0 && frame.height() > 0) {
        width = std::max<qint64>(1, std::llround(frame.width() * kScreenDpi / 2540));
        height = std::max<qint64>(1, std::llround(frame.height() * kScreenDpi / 2540));
        frameDevice = QRectF(frame.left() / 100 * perMmX, frame.top() / 100 * perMmY,
                             frame.width() / 100 * perMmX, frame.height() / 100 * perMmY);
    } else if (bounds.width() >= 0 && bounds.height() >= 0) {
        width = qint64(bounds.width()) + 1;
        height = qint64(bounds.height()) + 1;
        frameDevice = QRectF(bounds.left(), bounds.top(), double(width), double(height));
    } else {
        throw ToolkitError(kInvalidMetafile);
    }
    if (PictureTooLarge(width, height)) throw ToolkitError(kInvalidMetafile);
    // A record that does not fit refuses the file before a large picture is made for it.
    ForEachRecord(file, headerSize, totalBytes, [](quint32, const ByteReader&) {});

    QImage picture(int(width), int(height), QImage::Format_RGB32);
    if (picture.isNull()) throw ToolkitError(kInvalidMetafile);
    picture.fill(Qt::white);
    {
        const double sx = width / frameDevice.width(), sy = height / frameDevice.height();
        const QTransform deviceToImage(sx, 0, 0, sy, -frameDevice.left() * sx,
                                       -frameDevice.top() * sy);
        MetafilePlayer player(picture, budget, deviceToImage, perMmX, perMmY);
        player.SetObjectTableSize(file.U16(52));
        ForEachRecord(file, headerSize, totalBytes, [&](quint32 type, const ByteReader& record) {
            PlayRecord(player, type, record);
        });
    }
    return picture;
}
