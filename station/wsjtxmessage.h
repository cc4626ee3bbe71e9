// WSJT-X's UDP messages (the same protocol JTDX and MSHV send): a big-endian QDataStream after the
// magic 0xadbccbda and a schema number. The Status message (type 1) matters here for its dial
// frequency, "DX call" and "DX grid", the Decode message (type 2) for the decoded text; every
// other known type is recognised and passed over.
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
    std::uint64_t DialHz = 0;
};

// A decoded message as WSJT-X reports it: new or replayed, off air (from a played file) or not.
struct WsjtxDecode {
    std::string Id;
    bool New = false;
    std::uint32_t TimeMs = 0;  // of the UTC day
    std::int32_t Snr = 0;
    std::uint32_t DeltaHz = 0;  // the audio offset from the dial frequency
    std::string Mode;           // WSJT-X's mode character ("~" FT8, "+" FT4, ...)
    std::string Message;        // trimmed
    bool LowConfidence = false;
    bool OffAir = false;
};

enum class WsjtxKind {
    Status,     // a Status message, read as far as its DX grid
    Decode,     // a Decode message, read to its end
    Other,      // a well-formed header of another known type (Heartbeat, Decode, ...)
    Malformed,  // wrong magic or schema, unknown type, truncated or inconsistent
};

struct WsjtxMessage {
    WsjtxKind Kind = WsjtxKind::Malformed;
    WsjtxStatus Status;  // only for WsjtxKind::Status
    WsjtxDecode Decode;  // only for WsjtxKind::Decode
};

// Reads one datagram. Schema 2 and 3 are accepted (both are what WSJT-X 2.x sends; the fields
// read here are encoded alike in both). A string longer than the rest of the datagram, or a
// Status ending before its DX grid or a Decode before its off-air flag, is Malformed. Never reads
// outside `datagram`.
[[nodiscard]] WsjtxMessage ParseWsjtxMessage(std::span<const std::byte> datagram);

}  // namespace station
