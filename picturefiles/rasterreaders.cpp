#include "picturefiles/rasterreaders.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "picturefiles/bytereader.h"
#include "picturefiles/picturelimits.h"
#include "toolkit/messages.h"
#include "toolkit/toolkiterror.h"

namespace {

QImage ReadWithQt(const QByteArray& data, const char* format, int imageIndex) {
    // Our own header check already keeps pictures within the limit; Qt's smaller default would
    // refuse some of those that pass it.
    constexpr int kLimitMb = int(kMaxPictureBytes / (1024 * 1024));
    if (QImageReader::allocationLimit() < kLimitMb) QImageReader::setAllocationLimit(kLimitMb);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    if (imageIndex > 0 && !reader.jumpToImage(imageIndex)) return QImage();
    return reader.read();
}

enum class DibCheck { Ok, Truncated, Invalid };

// Checks a device-independent bitmap (information header, colour table, pixels) starting at
// `start` and ending at `end` of data; pixelOffset is where the pixels begin (-1: right after the
// colour table). heightFactor is 2 for icon images, whose height counts the mask rows too.
DibCheck CheckDib(const QByteArray& data, qint64 start, qint64 end, qint64 pixelOffset,
                  int heightFactor) {
    if (end - start < 4) return DibCheck::Truncated;
    const quint32 headerSize = ByteReader(data).U32(start);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 124)) return DibCheck::Invalid;
    if (end - start < qint64(headerSize)) return DibCheck::Truncated;

    qint64 width, height;
    quint32 bitCount, compression = 0, coloursUsed = 0;
    if (headerSize == 12) {
        width = ByteReader(data).U16(start + 4);
        height = ByteReader(data).U16(start + 6);
        bitCount = ByteReader(data).U16(start + 10);
    } else {
        width = ByteReader(data).I32(start + 4);
        height = ByteReader(data).I32(start + 8);
        bitCount = ByteReader(data).U16(start + 14);
        compression = ByteReader(data).U32(start + 16);
        coloursUsed = ByteReader(data).U32(start + 32);
    }
    if (ByteReader(data).U16(start + (headerSize == 12 ? 8 : 12)) != 1)
        return DibCheck::Invalid;  // planes
    const bool topDown = height < 0;
    if (topDown) height = -height;
    height /= heightFactor;
    if (PictureTooLarge(width, height)) return DibCheck::Invalid;

    switch (bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32: break;
        default: return DibCheck::Invalid;
    }
    const bool rle = compression == 1 || compression == 2;
    if (compression == 1 && bitCount != 8) return DibCheck::Invalid;
    if (compression == 2 && bitCount != 4) return DibCheck::Invalid;
    if (compression == 3 && bitCount != 16 && bitCount != 32) return DibCheck::Invalid;
    if (compression > 3) return DibCheck::Invalid;
    if (rle && topDown) return DibCheck::Invalid;

    qint64 tableEntries =
        bitCount <= 8 ? (coloursUsed ? coloursUsed : (1 << bitCount)) : coloursUsed;
    if (tableEntries > 256 && bitCount <= 8) return DibCheck::Invalid;
    if (tableEntries > 65536) return DibCheck::Invalid;
    const qint64 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    const qint64 tableEnd = start + headerSize + masks + tableEntries * (headerSize == 12 ? 3 : 4);
    if (tableEnd > end) return DibCheck::Truncated;
    // Pixels that start inside the headers would be the headers read once more as pixels.
    if (pixelOffset >= 0 && pixelOffset < start + qint64(headerSize) + masks)
        return DibCheck::Invalid;
    const qint64 pixels = pixelOffset >= 0 ? pixelOffset : tableEnd;
    if (pixels > end) return DibCheck::Truncated;
    if (rle) return pixels < end ? DibCheck::Ok : DibCheck::Truncated;
    const qint64 rowSize = ((width * bitCount + 31) / 32) * 4;
    // An icon image is followed by its 1-bit mask.
    // (32-bit images carry their own alpha and may leave the mask out).
    const qint64 maskRowSize = heightFactor == 2 && bitCount != 32 ? ((width + 31) / 32) * 4 : 0;
    if (end - pixels < (rowSize + maskRowSize) * height) return DibCheck::Truncated;
    return DibCheck::Ok;
}

}  // namespace

QImage OpaquePicture(const QImage& picture) {
    // Everything the layer holds is opaque: see-through parts of a picture become white, the
    // colour the drawing layer lets the maps show through.
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(in[x]);
            auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            out[x] = qRgb(over(qRed(in[x])), over(qGreen(in[x])), over(qBlue(in[x])));
        }
    }
    return flat;
}

namespace {

// The checked bitmap file as Qt's reader gives it (palette pictures stay palette pictures).
QImage DecodeBmpAsRead(const QByteArray& data) {
    const qint64 size = data.size();
    if (size < 14) throw ToolkitError(kStreamReadError);
    if (data[0] != 'B' || data[1] != 'M') throw ToolkitError(kInvalidBitmap);
    const qint64 pixelOffset = ByteReader(data).U32(10);
    switch (CheckDib(data, 14, size, pixelOffset, 1)) {
        case DibCheck::Truncated: throw ToolkitError(kStreamReadError);
        case DibCheck::Invalid: throw ToolkitError(kInvalidBitmap);
        case DibCheck::Ok: break;
    }
    const QImage picture = ReadWithQt(data, "bmp", 0);
    if (picture.isNull()) throw ToolkitError(kInvalidBitmap);
    return picture;
}

}  // namespace

QImage DecodeBmp(const QByteArray& data) { return OpaquePicture(DecodeBmpAsRead(data)); }

QImage DecodeIco(const QByteArray& data) {
    const qint64 size = data.size();
    if (size < 6) throw ToolkitError(kStreamReadError);
    const int count = ByteReader(data).U16(4);
    if (ByteReader(data).U16(0) != 0 || ByteReader(data).U16(2) != 1 || count == 0)
        throw ToolkitError(kInvalidIcon);
    if (size < 6 + 16 * qint64(count)) throw ToolkitError(kStreamReadError);

    int chosen = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = 6 + 16 * qint64(i);
        if (uchar(data[entry]) == 32 && uchar(data[entry + 1]) == 32) {
            chosen = i;
            break;
        }
    }
    const qint64 entry = 6 + 16 * qint64(chosen);
    const qint64 bytes = ByteReader(data).U32(entry + 8);
    const qint64 offset = ByteReader(data).U32(entry + 12);
    if (offset < 6 + 16 * qint64(count) || bytes == 0) throw ToolkitError(kInvalidIcon);
    if (offset + bytes > size) throw ToolkitError(kStreamReadError);

    static const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes >= 8 && std::memcmp(data.constData() + offset, kPngSignature, 8) == 0) {
        // A PNG image inside the icon: its IHDR chunk gives the size.
        if (bytes < 24) throw ToolkitError(kStreamReadError);
        if (PictureTooLarge(ByteReader(data).U32BigEndian(offset + 16),
                            ByteReader(data).U32BigEndian(offset + 20)))
            throw ToolkitError(kInvalidIcon);
    } else {
        switch (CheckDib(data, offset, offset + bytes, -1, 2)) {
            case DibCheck::Truncated: throw ToolkitError(kStreamReadError);
            case DibCheck::Invalid: throw ToolkitError(kInvalidIcon);
            case DibCheck::Ok: break;
        }
    }
    const QImage picture = ReadWithQt(data, "ico", chosen);
    if (picture.isNull()) throw ToolkitError(kInvalidIcon);
    return OpaquePicture(picture);
}

qint64 DibHeaderLength(const QByteArray& packed) {
    const qint64 size = packed.size();
    if (size < 16) return -1;
    const quint32 headerSize = ByteReader(packed).U32(0);
    if (headerSize == 12) {
        const quint32 bitCount = ByteReader(packed).U16(10);
        const qint64 entries = bitCount <= 8 ? (qint64(1) << bitCount) : 0;
        const qint64 length = 12 + entries * 3;
        return length <= size ? length : -1;
    }
    if (headerSize < 40 || headerSize > 124 || size < qint64(headerSize)) return -1;
    const quint32 bitCount = ByteReader(packed).U16(14);
    const quint32 compression = ByteReader(packed).U32(16);
    const qint64 coloursUsed = ByteReader(packed).U32(32);
    if (bitCount > 32 || coloursUsed > 65536) return -1;
    const qint64 entries =
        bitCount <= 8 ? (coloursUsed ? coloursUsed : (qint64(1) << bitCount)) : coloursUsed;
    const qint64 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    const qint64 length = headerSize + masks + entries * 4;
    return length <= size ? length : -1;
}

QSize DibDeclaredSize(const QByteArray& header) {
    if (header.size() < 12) return QSize();
    if (ByteReader(header).U32(0) == 12)
        return QSize(ByteReader(header).U16(4), ByteReader(header).U16(6));
    if (header.size() < 16) return QSize();
    const qint64 height = ByteReader(header).I32(8);
    return QSize(ByteReader(header).I32(4), int(std::min<qint64>(std::abs(height), 0x7fffffff)));
}

DibPicture DecodeDib(const QByteArray& header, const QByteArray& bits) {
    if (header.size() < 16) throw ToolkitError(kInvalidBitmap);
    QByteArray file;
    const qint64 offset = 14 + qint64(header.size());
    const qint64 total = offset + bits.size();
    if (total > 0x7fffffff) throw ToolkitError(kInvalidBitmap);
    file.reserve(int(total));
    auto put32 = [&file](quint32 v) {
        for (int i = 0; i < 4; ++i) file.append(char((v >> (8 * i)) & 0xff));
    };
    file.append("BM", 2);
    put32(quint32(total));
    put32(0);  // two reserved words
    put32(quint32(offset));
    file.append(header);
    file.append(bits);
    DibPicture result;
    result.BottomUp = ByteReader(header).U32(0) == 12 || ByteReader(header).I32(8) > 0;
    result.Picture = DecodeBmpAsRead(file);
    return result;
}
