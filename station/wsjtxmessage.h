// WSJT-X's UDP messages (the same protocol JTDX and MSHV send): a big-endian QDataStream after the
// magic 0xadbccbda and a schema number. Only the Status message (type 1) matters here, for its
// "DX call" and "DX grid"; every other known type is recognised and passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace station {

inline constexpr std::uint32_t kWsjtxMagic = 0xadbccbda;

struct WsjtxStatus {
    std::string Id;      // the sending instance, e.g. "WSJT-X"
    std::string DxCall;  // as WSJT-X holds it: trimmed here, nothing else changed
    std::string DxGrid;
};

enum class WsjtxKind {
    Status,     // a Status message, read as far as its DX grid
    Other,      // a well-formed header of another known type (Heartbeat, Decode, ...)
    Malformed,  // wrong magic or schema, unknown type, truncated or inconsistent
};

struct WsjtxMessage {
    WsjtxKind Kind = WsjtxKind::Malformed;
    WsjtxStatus Status;  // only for WsjtxKind::Status
};

// Reads one datagram. Schema 2 and 3 are accepted (both are what WSJT-X 2.x sends; the fields
// read here are encoded alike in both). A string longer than the rest of the datagram, or a
// Status ending before its DX grid, is Malformed. Never reads outside `datagram`.
[[nodiscard]] WsjtxMessage ParseWsjtxMessage(std::span<const std::byte> datagram);

}  // namespace station
