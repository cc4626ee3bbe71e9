// qthcalc's command line, read into what to do. Options may stand anywhere; an argument starting
// with "--" is an option, since no position text does, except after "--", which ends the options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "callsign/beamchart.h"
#include "cli/fields.h"
#include "sun/utctime.h"

namespace cli {

enum class Mode { Paths, Locator, Resolve, Chart, Help, Version };

struct Options {
    Mode mode = Mode::Paths;
    std::vector<Field> fields;  // Paths: the chosen or the default columns
    bool header = false;
    bool pairs = false;            // each line of standard input holds a home and a target
    int precision = 6;             // Locator: characters
    long double lon = 0, lat = 0;  // Locator
    std::vector<std::string_view> operands;  // Paths: HOME TARGET... (or "-"); Resolve: TEXT;
                                             // Chart: HOME
    sun::CivilDate date;                     // Paths: the UTC date of the sun fields; today
    callsign::ChartOrder sort = callsign::ChartOrder::Prefix;  // Chart
    std::string_view countryFile;  // --country-file: this file instead of the usual
};

// Fills options and returns an empty text, or returns the usage error's message.
std::string ParseOptions(int argc, char** argv, Options& options);

}  // namespace cli
