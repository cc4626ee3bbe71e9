// The two small UDP forms loggers and contest programs use to drive a rotator program: the
// PstRotator form (QLog, GridTracker, DXLab, ...) and the N1MM+ rotor form. Both are read here,
// free of sockets; answers and position reports are written here too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace station {

struct RotorCommand {
    enum class Kind {
        Turn,     // to Azimuth, degrees clockwise from north (not yet brought into 0..360)
        Locator,  // PstRotator <QRA>: turn to the bearing of Locator
        Stop,
        Park,
        Query,    // PstRotator AZ?: answer with the azimuth
        Ignored,  // well-formed but not for this rotator (another N1MM+ rotor name, elevation)
        Malformed,
    };
    Kind What = Kind::Malformed;
    double Azimuth = 0.0;
    std::string Locator;
};

// The longest datagram either form is read from; a longer one is Malformed unread.
inline constexpr std::size_t kMaxRotorDatagram = 512;

// <PST><AZIMUTH>123</AZIMUTH></PST>, <PST><QRA>JO62QM</QRA></PST>, <PST><STOP>1</STOP></PST>,
// <PST><PARK>1</PARK></PST>, and the query <PST>AZ?</PST> (bare "AZ?" too). Tag names in either
// case, spaces and line ends around values and between elements allowed. Elevation
// (<ELEVATION>, EL?) alone is Ignored; next to an azimuth it is passed over. The azimuth is a
// finite decimal from -360 to 720; the QRA a Maidenhead locator of 2 to 10 characters.
[[nodiscard]] RotorCommand ParsePstRotator(std::string_view datagram);

// <N1MMRotor><rotor>NAME</rotor><goazi>55.0</goazi><offset>0.0</offset>
// <bidirectional>0</bidirectional><freqband>14</freqband></N1MMRotor>, and
// <N1MMRotor><stop>NAME</stop></N1MMRotor> or with <stop><rotor>NAME</rotor>...</stop>. The
// heading turned to is goazi; offset, bidirectional and freqband are N1MM+'s own bookkeeping.
// A rotor name other than `rotorName` (compared without case; an empty one means any) is Ignored.
[[nodiscard]] RotorCommand ParseN1mmRotor(std::string_view datagram, std::string_view rotorName);

// The answer to AZ?: "AZ:123.4" and a carriage return, one decimal, 0 <= a < 360.
[[nodiscard]] std::string PstAzimuthReply(double bearing);
// N1MM+'s position report: "NAME @ 1234", the heading in tenths of a degree, 0 <= a < 3600.
[[nodiscard]] std::string N1mmPositionReport(std::string_view rotorName, double bearing);

}  // namespace station
