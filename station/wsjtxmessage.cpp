#include "station/wsjtxmessage.h"

#include <optional>

namespace station {

namespace {

constexpr std::uint32_t kStatus = 1;
constexpr std::uint32_t kDecode = 2;
// Heartbeat 0 .. Configure 15: the message types the protocol defines.
constexpr std::uint32_t kLastKnownType = 15;
// QDataStream's length of a null QByteArray.
constexpr std::uint32_t kNullLength = 0xffffffff;

// A cursor over the datagram; every read checks the bytes left first.
class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> U32() {
        if (bytes_.size() - at_ < 4) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | std::to_integer<std::uint32_t>(bytes_[at_++]);
        return value;
    }
    std::optional<std::uint64_t> U64() {
        const auto high = U32();
        const auto low = U32();
        if (!high || !low) return std::nullopt;
        return (std::uint64_t(*high) << 32) | *low;
    }
    std::optional<bool> Bool() {
        if (bytes_.size() - at_ < 1) return std::nullopt;
        return std::to_integer<std::uint8_t>(bytes_[at_++]) != 0;
    }
    bool Skip(std::size_t count) {
        if (bytes_.size() - at_ < count) return false;
        at_ += count;
        return true;
    }
    // utf8 in the protocol's words: a QByteArray, quint32 length then the bytes; null is empty.
    std::optional<std::string> Utf8() {
        const std::optional<std::uint32_t> length = U32();
        if (!length) return std::nullopt;
        if (*length == kNullLength) return std::string();
        if (bytes_.size() - at_ < *length) return std::nullopt;
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), *length);
        at_ += *length;
        return text;
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
};

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

WsjtxMessage ParseWsjtxMessage(std::span<const std::byte> datagram) {
    WsjtxMessage message;
    Reader in(datagram);
    const auto magic = in.U32();
    const auto schema = in.U32();
    const auto type = in.U32();
    if (!magic || *magic != kWsjtxMagic || !schema || (*schema != 2 && *schema != 3) || !type ||
        *type > kLastKnownType)
        return message;
    const std::optional<std::string> id = in.Utf8();
    if (!id) return message;
    if (*type == kDecode) {
        // New (bool), time (QTime: ms of the day), snr (qint32), delta time (double), delta
        // frequency (quint32), mode, message, low confidence, off air (bool each).
        WsjtxDecode& d = message.Decode;
        const auto isNew = in.Bool();
        const auto time = in.U32();
        const auto snr = in.U32();
        if (!isNew || !time || !snr || !in.Skip(8)) return message;
        const auto delta = in.U32();
        const auto mode = in.Utf8();
        const auto text = delta && mode ? in.Utf8() : std::nullopt;
        const auto low = text ? in.Bool() : std::nullopt;
        const auto offAir = low ? in.Bool() : std::nullopt;
        if (!offAir) return message;
        d = {*id,    *isNew,         *time,          static_cast<std::int32_t>(*snr),
             *delta, Trimmed(*mode), Trimmed(*text), *low,
             *offAir};
        message.Kind = WsjtxKind::Decode;
        return message;
    }
    if (*type != kStatus) {
        message.Kind = WsjtxKind::Other;
        return message;
    }

    // Status: dial frequency (quint64), mode, DX call, report, Tx mode, Tx enabled,
    // transmitting, decoding (bool each), Rx DF, Tx DF (qint32), DE call, DE grid, DX grid.
    const std::optional<std::uint64_t> dial = in.U64();
    if (!dial || !in.Utf8()) return message;
    const std::optional<std::string> dxCall = in.Utf8();
    if (!dxCall || !in.Utf8() || !in.Utf8() || !in.Skip(3 + 4 + 4) || !in.Utf8() || !in.Utf8())
        return message;
    const std::optional<std::string> dxGrid = in.Utf8();
    if (!dxGrid) return message;
    message.Kind = WsjtxKind::Status;
    message.Status = {*id, Trimmed(*dxCall), Trimmed(*dxGrid), *dial};
    return message;
}

}  // namespace station
