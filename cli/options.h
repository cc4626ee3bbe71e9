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

enum class Mode { Paths, Locator, Resolve, Chart, Spots, Help, Version };

struct Options {
    cli::Mode Mode = cli::Mode::Paths;
    std::vector<Field> Fields;  // Paths: the chosen or the default columns
    bool Header = false;
    bool Pairs = false;            // each line of standard input holds a home and a target
    int Precision = 6;             // Locator: characters
    long double Lon = 0, Lat = 0;  // Locator
    std::vector<std::string_view> Operands;  // Paths: HOME TARGET... (or "-"); Resolve: TEXT;
                                             // Chart, Spots: HOME
    sun::CivilDate Date;                     // Paths: the UTC date of the sun fields; today
    callsign::ChartOrder Sort = callsign::ChartOrder::Prefix;  // Chart
    std::string_view CountryFile;  // --country-file: this file instead of the usual
    std::string_view CallAreas;    // --call-areas: this table of call areas instead of the usual
};

// Fills options and returns an empty text, or returns the usage error's message.
std::string ParseOptions(int argc, char** argv, Options& options);

}  // namespace cli
