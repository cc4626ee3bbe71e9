#include "sun/utctime.h"

#include <cstdio>

namespace sun {
namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The date in the first ten characters.
std::optional<CivilDate> ReadDate(std::string_view text) {
    CivilDate d;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!Digits(text, 0, 4, d.Year) || !Digits(text, 5, 2, d.Month) || !Digits(text, 8, 2, d.Day))
        return std::nullopt;
    if (d.Year < 1000 || d.Year > 2999 || d.Month < 1 || d.Month > 12 || d.Day < 1 ||
        d.Day > DaysInMonth(d.Year, d.Month))
        return std::nullopt;
    return d;
}

}  // namespace

// H. Hinnant's days_from_civil / civil_from_days: exact for every Gregorian date.
std::int64_t DaysFromCivil(const CivilDate& date) {
    const std::int64_t y = date.Year - (date.Month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.Month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.Day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

CivilDate UtcDateOf(std::int64_t unixSeconds) {
    const std::int64_t days = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400;
    return CivilFromDays(days);
}

std::optional<CivilDate> ParseUtcDate(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    return ReadDate(text);
}

std::optional<std::int64_t> ParseUtcTime(std::string_view text) {
    const std::optional<CivilDate> date = ReadDate(text);
    int h = 0, m = 0, s = 0;
    if (!date || text.size() < 17 || text[10] != 'T' || text[13] != ':') return std::nullopt;
    if (!Digits(text, 11, 2, h) || !Digits(text, 14, 2, m) || h > 23 || m > 59) return std::nullopt;
    std::size_t end = 16;
    if (text.size() == 20 && text[16] == ':') {
        if (!Digits(text, 17, 2, s) || s > 59) return std::nullopt;
        end = 19;
    }
    if (text.size() != end + 1 || text[end] != 'Z') return std::nullopt;
    return DaysFromCivil(*date) * 86400 + h * 3600 + m * 60 + s;
}

std::optional<int> ParseClockTime(std::string_view text) {
    int h = 0, m = 0, s = 0;
    if ((text.size() != 5 && text.size() != 8) || text[2] != ':') return std::nullopt;
    if (!Digits(text, 0, 2, h) || !Digits(text, 3, 2, m) || h > 23 || m > 59) return std::nullopt;
    if (text.size() == 8 && (text[5] != ':' || !Digits(text, 6, 2, s) || s > 59))
        return std::nullopt;
    return h * 3600 + m * 60 + s;
}

std::string ClockText(int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return text;
}

}  // namespace sun
