// UTC dates and times as qthcalc and qth read them, and as seconds since 1970 (no leap
// seconds, like time_t). No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sun {

struct CivilDate {
    int Year = 1970, Month = 1, Day = 1;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);

// The UTC date a moment falls on.
CivilDate UtcDateOf(std::int64_t unixSeconds);

// "YYYY-MM-DD", a date that exists (2027-02-29 does not), years 1000 to 2999: the sun's series
// are made for centuries around today, and a four-digit year keeps the form unambiguous.
std::optional<CivilDate> ParseUtcDate(std::string_view text);

// "YYYY-MM-DDTHH:MMZ" or "YYYY-MM-DDTHH:MM:SSZ" as seconds since 1970: UTC only, so a time means
// the same everywhere.
std::optional<std::int64_t> ParseUtcTime(std::string_view text);

// "HH:MM" or "HH:MM:SS" (00:00 to 23:59:59) as seconds after midnight.
std::optional<int> ParseClockTime(std::string_view text);

// "HH:MM" of minutes after midnight, 0 to 1439.
std::string ClockText(int minutes);

}  // namespace sun
