// Little-endian fields (and one big-endian) of a file held in memory. Every accessor checks its own
// bounds and gives 0 outside the data, so a forgotten length check can never read past the end;
// parsers still test Has() first to tell a short record from a zero field.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(const QByteArray& data)
        : data_(reinterpret_cast<const uchar*>(data.constData())), size_(data.size()) {}
    ByteReader(const uchar* data, qint64 size) : data_(data), size_(size) {}

    qint64 Size() const { return size_; }
    const uchar* Data() const { return data_; }

    bool Has(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= size_ && length <= size_ - offset;
    }

    // The bytes [offset, offset + length) as a reader of their own (empty when out of range).
    ByteReader Sub(qint64 offset, qint64 length) const {
        return Has(offset, length) ? ByteReader(data_ + offset, length) : ByteReader();
    }

    quint8 U8(qint64 at) const { return Has(at, 1) ? data_[at] : 0; }
    quint16 U16(qint64 at) const {
        return Has(at, 2) ? quint16(data_[at] | (data_[at + 1] << 8)) : 0;
    }
    qint16 I16(qint64 at) const { return qint16(U16(at)); }
    quint32 U32(qint64 at) const {
        if (!Has(at, 4)) return 0;
        return quint32(data_[at]) | (quint32(data_[at + 1]) << 8) | (quint32(data_[at + 2]) << 16) |
               (quint32(data_[at + 3]) << 24);
    }
    qint32 I32(qint64 at) const { return qint32(U32(at)); }
    // The one big-endian field: the size in a PNG image's header inside an icon.
    quint32 U32BigEndian(qint64 at) const {
        if (!Has(at, 4)) return 0;
        return (quint32(data_[at]) << 24) | (quint32(data_[at + 1]) << 16) |
               (quint32(data_[at + 2]) << 8) | quint32(data_[at + 3]);
    }
    float F32(qint64 at) const {
        const quint32 bits = U32(at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const uchar* data_ = nullptr;
    qint64 size_ = 0;
};
