// WSJT-X datagrams as the program writes them (big-endian QDataStream fields), built by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wsjtxtest {

class Datagram {
public:
    Datagram& U32(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(static_cast<std::byte>((v >> shift) & 0xff));
        return *this;
    }
    Datagram& U64(std::uint64_t v) { return U32(std::uint32_t(v >> 32)).U32(std::uint32_t(v)); }
    Datagram& Bool(bool v) {
        bytes_.push_back(std::byte{v ? std::uint8_t(1) : std::uint8_t(0)});
        return *this;
    }
    // nullopt is a null QByteArray (length 0xffffffff).
    Datagram& Utf8(const std::optional<std::string>& text) {
        if (!text) return U32(0xffffffff);
        U32(static_cast<std::uint32_t>(text->size()));
        for (char c : *text) bytes_.push_back(static_cast<std::byte>(c));
        return *this;
    }
    const std::vector<std::byte>& Bytes() const { return bytes_; }

private:
    std::vector<std::byte> bytes_;
};

// id: the sending instance ("WSJT-X", or "WSJT-X - NAME" for one started with --rig-name=NAME).
inline Datagram Header(std::uint32_t type, std::uint32_t schema = 3,
                       std::uint32_t magic = 0xadbccbda, const std::string& id = "WSJT-X") {
    Datagram d;
    d.U32(magic).U32(schema).U32(type).Utf8(id);
    return d;
}

// A whole Status as WSJT-X 2.6 sends it, trailing fields included.
inline std::vector<std::byte> Status(const std::optional<std::string>& dxCall,
                                     const std::optional<std::string>& dxGrid,
                                     std::uint32_t schema = 3, std::uint64_t dialHz = 14074000,
                                     const std::string& id = "WSJT-X") {
    Datagram d = Header(1, schema, 0xadbccbda, id);
    d.U64(dialHz).Utf8("FT8").Utf8(dxCall).Utf8("-10").Utf8("FT8");
    d.Bool(false).Bool(false).Bool(true).U32(1500).U32(1200);
    d.Utf8("DL9XYZ").Utf8("JO43").Utf8(dxGrid);
    d.Bool(false).Utf8(std::nullopt).Bool(false);  // watchdog, sub-mode, fast mode
    d.Bool(false).U32(10).U32(15).Utf8("Default").Utf8("CQ DL9XYZ JO43");
    return d.Bytes();
}

// A Decode as NetworkMessage.hpp documents it: new, time (ms of the day), snr, delta time,
// delta frequency, mode, message, low confidence, off air. isNew false: a replay of the band
// activity, as WSJT-X sends it when a program asks with a Replay message.
inline std::vector<std::byte> Decode(const std::string& message, std::uint32_t schema = 3,
                                     std::uint32_t timeMs = (12 * 60 + 34) * 60000,
                                     std::uint32_t deltaHz = 1500, bool isNew = true,
                                     const std::string& id = "WSJT-X") {
    Datagram d = Header(2, schema, 0xadbccbda, id);
    d.Bool(isNew).U32(timeMs).U32(static_cast<std::uint32_t>(-12));
    d.U64(0x3fc999999999999aULL);  // 0.2 s
    d.U32(deltaHz).Utf8("~").Utf8(message).Bool(false).Bool(false);
    return d.Bytes();
}

}  // namespace wsjtxtest
