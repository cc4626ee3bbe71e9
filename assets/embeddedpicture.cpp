#include "embeddedpicture.h"

#include <QByteArray>
#include <QResource>
#include <QtEndian>

namespace qthassets {

namespace {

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
    if (size < 8) return {};
    const quint32 width = qFromLittleEndian<quint32>(bytes);
    const quint32 height = qFromLittleEndian<quint32>(bytes + 4);
    if (width == 0 || height == 0 || width > 32768 || height > 32768 ||
        size != 8 + qint64(width) * height * 4)
        return {};
    const uchar* pixels = bytes + 8;
    const QImage view(pixels, int(width), int(height), int(width) * 4, QImage::Format_RGB32);
    // The resource lives as long as the program. QImage treats the memory as read-only and copies
    // it before any change; it needs 32-bit words aligned, which the resource compiler's layout
    // gives (anything else, or unpacked data, is copied).
    if (unpacked.isNull() && reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return view;
    return view.copy();
}

}  // namespace

QImage LoadPicture(const QString& path) {
    if (path.endsWith(QLatin1String(".rgb32"))) return LoadRawPicture(path);
    return QImage(path);
}

}  // namespace qthassets
