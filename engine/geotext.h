// Signed coordinate texts: "+GG:MM:SS/+GG:MM:SS" (any depth per half) or "+GG.GGG/+GG.GGG".
#pragma once

#include <string>
#include <string_view>

namespace qthber {

// Writes lon/lat whenever the text matches one of the accepted patterns, also when the values
// are out of range (|lat| > 90 or |lon| > 180), in which case ok is false.
void ParseGeoText(std::string_view text, long double& lon, long double& lat, bool& ok);

// One sexagesimal half ("-10:30:15"); the sign of the degrees applies to minutes and seconds.
long double ParseSexagesimal(std::string_view text);

// 60^i as e^(i ln 60) in extended precision, the divisor of a half's i-th part; minutes and
// seconds (i = 1, 2) are computed once and hold the very bits the per-call computation gives.
long double SixtyPower(int i);

// "D:M:S/D:M:S", seconds rounded half away from zero, each number cut to three characters.
std::string PositionToDmsText(long double lon, long double lat);
// The same text appended to `out`.
void AppendPositionDms(std::string& out, long double lon, long double lat);

}  // namespace qthber
