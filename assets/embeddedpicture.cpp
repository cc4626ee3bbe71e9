#include "assets/embeddedpicture.h"

#include <QByteArray>
#include <QList>
#include <QResource>
#include <QtEndian>

namespace assets {

namespace {

constexpr qint64 kHeaderBytes = 16;
constexpr quint32 kMaxSide = 32768;

QImage LoadRawPicture(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) return {};
    QByteArray unpacked;
    const uchar* bytes = resource.data();
    qint64 size = resource.size();
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        unpacked = resource.uncompressedData();
        bytes = reinterpret_cast<const uchar*>(unpacked.constData());
        size = unpacked.size();
    }
    if (size < kHeaderBytes) return {};
    const auto word = [bytes](qint64 at) { return qFromLittleEndian<quint32>(bytes + at); };
    const quint32 width = word(0), height = word(4), format = word(8), colours = word(12);
    int depth = 32;
    if (format == QImage::Format_Indexed8) {
        depth = 8;
        if (colours == 0 || colours > 256) return {};
    } else if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) ||
               colours != 0) {
        return {};
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return {};
    const qint64 stride = (qint64(width) * depth / 8 + 3) / 4 * 4;
    const qint64 pixelsAt = kHeaderBytes + 4 * qint64(colours);
    if (size != pixelsAt + stride * height) return {};

    const uchar* pixels = bytes + pixelsAt;
    QImage view(pixels, int(width), int(height), stride, QImage::Format(format));
    if (colours) {
        QList<QRgb> table(colours);
        for (quint32 i = 0; i < colours; ++i) table[i] = word(kHeaderBytes + 4 * i);
        view.setColorTable(table);  // the pixels stay where they are
    }
    // The resource lives as long as the program. QImage treats the memory as read-only and copies
    // it before any change; it needs its rows on 32-bit boundaries, which the resource compiler's
    // layout gives (anything else, or unpacked data, is copied).
    if (unpacked.isNull() && reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return view;
    return view.copy();
}

}  // namespace

QImage LoadPicture(const QString& path) {
    if (path.endsWith(QLatin1String(".raw"))) return LoadRawPicture(path);
    return QImage(path);
}

}  // namespace assets
