#include "azimuthal/shorelines.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace azimuthal {
namespace {

constexpr char kMagic[8] = {'Q', 'T', 'H', 'S', 'H', 'O', 'R', 'E'};
constexpr std::uint16_t kVersion = 1;

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    bool Fixed(std::size_t n, std::uint64_t& value) {
        if (bytes_.size() - pos_ < n) return false;
        value = 0;
        for (std::size_t i = 0; i < n; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += n;
        return true;
    }

    bool Varint(std::uint64_t& value) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ == bytes_.size()) return false;
            const unsigned char b = bytes_[pos_++];
            value |= std::uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) return true;
        }
        return false;  // more than ten bytes: not a number this format writes
    }

    bool Zigzag(std::int64_t& value) {
        std::uint64_t u = 0;
        if (!Varint(u)) return false;
        value = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        return true;
    }

    bool Magic() {
        if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic))
            return false;
        pos_ = sizeof kMagic;
        return true;
    }

    std::size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const unsigned char> bytes_;
    std::size_t pos_ = 0;
};

bool KnownKind(std::uint64_t kind) {
    return (kind >= 1 && kind <= 4) || kind == static_cast<std::uint64_t>(FeatureKind::Border);
}

}  // namespace

UnitVector ToUnitVector(double lonDeg, double latDeg) {
    constexpr double kRad = std::numbers::pi / 180;
    const double lon = lonDeg * kRad, lat = latDeg * kRad;
    return {static_cast<float>(std::cos(lat) * std::cos(lon)),
            static_cast<float>(std::cos(lat) * std::sin(lon)), static_cast<float>(std::sin(lat))};
}

bool DecodeShorelines(std::span<const unsigned char> bytes, Shorelines& out, std::string& error) {
    out = {};
    Reader in(bytes);
    std::uint64_t version = 0, reserved = 0, quanta = 0, records = 0;
    auto fail = [&](const char* why) {
        out = {};
        error = why;
        return false;
    };
    if (!in.Magic()) return fail("not a shoreline file");
    if (!in.Fixed(2, version) || !in.Fixed(2, reserved) || !in.Fixed(4, quanta) ||
        !in.Fixed(4, records))
        return fail("header cut short");
    if (version != kVersion) return fail("unknown shoreline file version");
    if (quanta == 0) return fail("zero quanta per degree");
    // Every record takes at least two bytes: a bound that keeps a corrupt count from reserving
    // memory the file cannot fill.
    if (records > in.Remaining() / 2) return fail("more records than the file can hold");
    out.Features.reserve(records);
    const double perDegree = static_cast<double>(quanta);
    const std::int64_t fullTurn = 360 * static_cast<std::int64_t>(quanta);
    for (std::uint64_t r = 0; r < records; ++r) {
        std::uint64_t kind = 0, count = 0;
        if (!in.Fixed(1, kind) || !in.Varint(count)) return fail("record cut short");
        if (!KnownKind(kind)) return fail("unknown feature kind");
        const bool ring = kind != static_cast<std::uint64_t>(FeatureKind::Border);
        if (count < (ring ? 3u : 2u)) return fail("feature with too few points");
        if (count > in.Remaining() / 2) return fail("more points than the file can hold");
        if (out.Points.size() + count > UINT32_MAX) return fail("too many points");
        Feature f;
        f.Kind = static_cast<FeatureKind>(kind);
        f.First = static_cast<std::uint32_t>(out.Points.size());
        f.Count = static_cast<std::uint32_t>(count);
        std::int64_t lon = 0, lat = 0;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::int64_t dlon = 0, dlat = 0;
            if (!in.Zigzag(dlon) || !in.Zigzag(dlat)) return fail("point cut short");
            // Differences are bounded by the format; anything larger is corruption, and keeping
            // the sums small keeps them from overflowing.
            if (dlon < -fullTurn || dlon > fullTurn || dlat < -fullTurn || dlat > fullTurn)
                return fail("point out of range");
            lon += dlon;
            lat += dlat;
            lon = ((lon % fullTurn) + fullTurn + fullTurn / 2) % fullTurn - fullTurn / 2;
            if (lat < -90 * static_cast<std::int64_t>(quanta) ||
                lat > 90 * static_cast<std::int64_t>(quanta))
                return fail("latitude out of range");
            out.Points.push_back(ToUnitVector(lon / perDegree, lat / perDegree));
        }
        out.Features.push_back(f);
    }
    if (in.Remaining() != 0) return fail("bytes after the last record");
    error.clear();
    return true;
}

}  // namespace azimuthal
