#include "cli/options.h"

#include <algorithm>
#include <ctime>

#include "cli/locatoroutput.h"
#include "engine/numbertext.h"
#include "terminaltext/escapedtext.h"

namespace cli {

namespace {

// "--name VALUE" or "--name=VALUE"; false (and value untouched) when arg is another option.
bool OptionValue(std::string_view arg, std::string_view name, int& i, int argc, char** argv,
                 std::string_view& value, bool& missing) {
    if (arg == name) {
        missing = i + 1 >= argc;
        if (!missing) value = argv[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        missing = false;
        return true;
    }
    return false;
}

// The option that chose a mode.
const char* ModeOption(Mode mode) {
    switch (mode) {
        case Mode::Locator: return "--locator";
        case Mode::Resolve: return "--resolve";
        case Mode::Chart: return "--chart";
        case Mode::Spots: return "--spots";
        default: return "";
    }
}

bool ReadPrecision(std::string_view text, int& precision) {
    for (int n : {2, 4, 6, 8, 10}) {
        if (text == std::to_string(n)) {
            precision = n;
            return true;
        }
    }
    return false;
}

std::string CheckPaths(Options& o, bool fieldsGiven) {
    if (!fieldsGiven) o.Fields = DefaultFields(o.Pairs);
    if (o.Pairs) {
        if (o.Operands.size() > 1 || (o.Operands.size() == 1 && o.Operands[0] != "-")) {
            return "--pairs reads standard input and takes no HOME or TARGET";
        }
        return {};
    }
    if (o.Operands.empty()) return "missing arguments";
    if (o.Operands.size() < 2) return "missing TARGET";
    return {};
}

bool ReadSort(std::string_view text, callsign::ChartOrder& sort) {
    using callsign::ChartOrder;
    if (text != "prefix" && text != "bearing" && text != "km") return false;
    sort = text == "prefix" ? ChartOrder::Prefix
                            : (text == "bearing" ? ChartOrder::Bearing : ChartOrder::Km);
    return true;
}

std::string CheckLocator(Options& o, std::string_view lon, std::string_view lat) {
    if (!o.Operands.empty()) return "--locator takes a longitude and a latitude only";
    const std::optional<long double> lonValue = qthber::ReadDecimalNumber(lon);
    const std::optional<long double> latValue = qthber::ReadDecimalNumber(lat);
    if (!lonValue || !latValue) return "--locator takes two decimal numbers, e.g. -0.25 51.5";
    o.Lon = *lonValue;
    o.Lat = *latValue;
    if (!IsOnMap(o.Lon, o.Lat)) {
        return "--locator takes a longitude from -180 to 180 and a latitude from -90 to 90";
    }
    return {};
}

}  // namespace

std::string ParseOptions(int argc, char** argv, Options& o) {
    bool fieldsGiven = false, precisionGiven = false, modeGiven = false, dateGiven = false;
    bool sortGiven = false, timeGiven = false;
    std::int64_t timeOfDay = 0;
    std::string_view lon, lat;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg.substr(0, 2) != "--") {
            o.Operands.push_back(arg);
            continue;
        }
        std::string_view value;
        bool missing = false;
        // An empty text, or the usage error of a second mode beside the first.
        const auto setMode = [&](Mode mode) {
            const bool clash = modeGiven && o.Mode != mode;
            const std::string error = clash ? std::string(ModeOption(o.Mode)) + " and " +
                                                  ModeOption(mode) + " exclude each other"
                                            : std::string();
            o.Mode = mode;
            modeGiven = true;
            return error;
        };
        if (arg == "--") {
            // What follows are texts, even those that start with "--".
            optionsEnded = true;
        } else if (arg == "--help" || arg == "--version") {
            // Asking for help always gets it, whatever else the line holds.
            o.Mode = arg == "--help" ? Mode::Help : Mode::Version;
            return {};
        } else if (arg == "--locator") {
            if (std::string error = setMode(Mode::Locator); !error.empty()) return error;
            if (i + 2 >= argc) return "--locator takes a longitude and a latitude";
            lon = argv[++i];
            lat = argv[++i];
        } else if (arg == "--resolve") {
            if (std::string error = setMode(Mode::Resolve); !error.empty()) return error;
        } else if (arg == "--chart") {
            if (std::string error = setMode(Mode::Chart); !error.empty()) return error;
        } else if (arg == "--spots") {
            if (std::string error = setMode(Mode::Spots); !error.empty()) return error;
        } else if (OptionValue(arg, "--sort", i, argc, argv, value, missing)) {
            sortGiven = true;
            if (missing || !ReadSort(value, o.Sort)) return "--sort takes prefix, bearing or km";
        } else if (OptionValue(arg, "--country-file", i, argc, argv, value, missing)) {
            if (missing || value.empty()) return "--country-file takes the path of a cty.dat";
            o.CountryFile = value;
        } else if (OptionValue(arg, "--call-areas", i, argc, argv, value, missing)) {
            if (missing || value.empty()) return "--call-areas takes the path of a callareas.dat";
            o.CallAreas = value;
        } else if (arg == "--header") {
            o.Header = true;
        } else if (arg == "--pairs") {
            o.Pairs = true;
        } else if (OptionValue(arg, "--fields", i, argc, argv, value, missing)) {
            const ParsedFields parsed = missing ? ParsedFields{} : ParseFields(value);
            if (!parsed.Ok) {
                return "--fields takes a comma-separated list of " + AllFieldNames() +
                       (missing ? "" : "; not " + terminaltext::QuotedText(parsed.Bad));
            }
            o.Fields = parsed.Fields;
            fieldsGiven = true;
        } else if (OptionValue(arg, "--precision", i, argc, argv, value, missing)) {
            precisionGiven = true;
            if (missing || !ReadPrecision(value, o.Precision)) {
                return "--precision takes 2, 4, 6, 8 or 10";
            }
        } else if (OptionValue(arg, "--date", i, argc, argv, value, missing)) {
            dateGiven = true;
            const std::optional<sun::CivilDate> date =
                missing ? std::nullopt : sun::ParseUtcDate(value);
            if (!date) return "--date takes a UTC date as YYYY-MM-DD, e.g. 2026-12-21";
            o.Date = *date;
        } else if (OptionValue(arg, "--time", i, argc, argv, value, missing)) {
            timeGiven = true;
            const std::optional<int> seconds = missing ? std::nullopt : sun::ParseClockTime(value);
            if (!seconds) return "--time takes a UTC time as HH:MM or HH:MM:SS, e.g. 21:30";
            timeOfDay = *seconds;
        } else {
            return "unknown option " + terminaltext::EscapedText(arg);
        }
    }
    // Today and now only where a sun or moon field asks for them: other runs need no clock.
    const bool sunFields = std::any_of(o.Fields.begin(), o.Fields.end(), [](Field f) {
        return f == Field::Sunrise || f == Field::Sunset || f == Field::HomeSunrise ||
               f == Field::HomeSunset;
    });
    const bool moonFields = std::any_of(o.Fields.begin(), o.Fields.end(), IsMoonField);
    if ((sunFields && !dateGiven) || (moonFields && (!dateGiven || !timeGiven))) {
        // One reading of the clock, so that the date and the time of day never straddle midnight.
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        if (!dateGiven) o.Date = sun::UtcDateOf(now);
        if (!timeGiven) timeOfDay = now - sun::DaysFromCivil(sun::UtcDateOf(now)) * 86400;
    }
    const bool pathOptions = fieldsGiven || o.Header || o.Pairs;
    if (dateGiven && o.Mode != Mode::Paths) return "--date goes with paths";
    if (timeGiven && o.Mode != Mode::Paths) return "--time goes with paths";
    o.Moment = sun::DaysFromCivil(o.Date) * 86400 + timeOfDay;
    if (sortGiven && o.Mode != Mode::Chart) return "--sort goes with --chart";
    const bool spotFields = std::any_of(o.Fields.begin(), o.Fields.end(), IsSpotField);
    if (spotFields && o.Mode != Mode::Spots)
        return "--fields utc, khz, dx, spotter and comment go with --spots";
    switch (o.Mode) {
        case Mode::Spots:
            if (precisionGiven || o.Pairs) return "--spots takes a HOME, --fields and --header";
            if (o.Operands.size() != 1) return "--spots takes one HOME and reads standard input";
            if (!fieldsGiven) o.Fields = SpotFields();
            return {};
        case Mode::Chart:
            if (precisionGiven || o.Pairs) return "--chart takes a HOME, --fields and --header";
            if (o.Operands.size() != 1) return "--chart takes one HOME";
            if (!fieldsGiven) o.Fields = ChartFields();
            return {};
        case Mode::Paths:
            if (precisionGiven) return "--precision goes with --locator";
            return CheckPaths(o, fieldsGiven);
        case Mode::Locator:
            if (pathOptions) return "--fields, --header and --pairs go with paths, not --locator";
            return CheckLocator(o, lon, lat);
        case Mode::Resolve:
            if (pathOptions || precisionGiven) return "--resolve takes one text and no options";
            if (o.Operands.size() != 1) return "--resolve takes one text";
            return {};
        default: return {};
    }
}

}  // namespace cli
