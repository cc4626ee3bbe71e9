// qthcalc: the calculator's engine for scripts and rotator tooling.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "callsign/beamchart.h"
#include "callsign/callareasource.h"
#include "callsign/countrysource.h"
#include "callsign/target.h"
#include "cli/console.h"
#include "cli/inputbatches.h"
#include "cli/linereader.h"
#include "cli/locatoroutput.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/spotlines.h"
#include "cli/targetline.h"
#include "engine/formatfixed.h"
#include "engine/pathfigures.h"
#include "engine/wgs84.h"
#include "sky/skyposition.h"
#include "sun/sunposition.h"
#include "version/version.h"

namespace cli {
namespace {

constexpr int kExitInvalid = 1;
constexpr int kExitUsage = 2;
constexpr int kExitIo = 3;

// The window's file description is German, as designed; qthcalc speaks English throughout.
constexpr char kDescription[] =
    "distance and bearing between QTH locators, positions and callsigns";

const char kUsage[] =
    "Usage: qthcalc [--fields LIST] [--header] [--date YYYY-MM-DD] [--time HH:MM[:SS]]\n"
    "               HOME TARGET...\n"
    "                                   distance and bearings from HOME to each TARGET\n"
    "       qthcalc [...] HOME -        read the targets from standard input, one per line\n"
    "       qthcalc [...] --pairs       read lines of HOME TARGET (tab or spaces) from standard "
    "input\n"
    "       qthcalc --locator LON LAT [--precision N]\n"
    "                                   the locator of a position, N = 2, 4, 6 (default), 8, 10\n"
    "       qthcalc --resolve TEXT      longitude and latitude of a locator or coordinate text\n"
    "       qthcalc --chart HOME [--sort prefix|bearing|km]\n"
    "                                   every entity of the country file and every call area\n"
    "                                   (prefix W6, VE3, ...) with its beam heading\n"
    "       qthcalc --spots HOME [--fields LIST] [--header]\n"
    "                                   a line per spot of a DX cluster's text on standard input\n"
    "       qthcalc --help | --version\n"
    "\n"
    "Positions: a locator like JO43VX (also 2, 4, 8 or 10 characters: JO, JO43, JO43VX12,\n"
    "JO43VX12AB), an old QRA locator like EK57C or EK57C/3 (region 1-4), or signed coordinates,\n"
    "longitude first: +GG:MM:SS/+GG:MM:SS (minutes and seconds optional) or +GG.GGG/+GG.GGG.\n"
    "East and north are positive. A target that is none of these is taken as a callsign\n"
    "(VK2ABC, EA8/DL1ABC, W1AW/4): the entity's centre from the country file cty.dat\n"
    "(~/.config/qth/cty.dat, else /usr/share/hamradio-files/cty.dat; --country-file PATH);\n"
    "in the big countries (W, VE, VK, JA, ZL, ZS, BY, UA, PY, LU) the centre of the call's\n"
    "area (~/.config/qth/callareas.dat, else the one shipped; --call-areas PATH).\n"
    "\n"
    "Each valid target gives one line, fields separated by a tab: by default the target as given,\n"
    "distance in km, bearing home->target, reverse bearing, target longitude, target latitude\n"
    "(four decimals each) and the target as D:M:S/D:M:S; with --pairs the home comes first.\n"
    "--fields picks others, in any order, from: home, target, km, bearing, reverse, lon, lat,\n"
    "dms, locator (the target's six-character locator), lp_km, lp_bearing (the long path),\n"
    "wgs84_km, wgs84_bearing, wgs84_reverse (the geodesic on the WGS84 ellipsoid), sunrise,\n"
    "sunset, home_sunrise, home_sunset (HH:MM UTC within the UTC date of --date YYYY-MM-DD,\n"
    "default today; polar_day, polar_night, or empty when only the other event falls in that\n"
    "date), entity, prefix, cq, itu, continent, dxcc (a callsign's entity; empty for a\n"
    "position), area (the states of the call's area, empty where none), moon_az, moon_el,\n"
    "target_moon_az, target_moon_el (the moon's centre seen from home and from the target at\n"
    "--date and --time UTC, default now: topocentric, no refraction), moon_window (the\n"
    "intervals of the UTC date with the moon above both horizons, HH:MM-HH:MM joined by commas,\n"
    "or none). bearing and reverse read 0 to 360.0000 as in the window (360.0000: due north\n"
    "from the west); lp_bearing and the wgs84 ones lie in 0 <= a < 360.\n"
    "--header prints the field names as a first line.\n"
    "--spots reads what a telnet session with a DX cluster prints (DX de lines, skimmer spots,\n"
    "sh/dx listings; other lines are passed over) and aims at each spotted call: by default\n"
    "utc, khz, dx, spotter, entity, km, bearing; --fields adds the spot's own utc, khz, dx,\n"
    "spotter and comment to the fields above.\n"
    "Options may stand anywhere; -- ends them, and what follows are texts.\n"
    "Invalid texts are reported on standard error; the others are still computed.\n"
    "\n"
    "Exit status: 0 all texts valid, 1 some text was not a position, 2 usage error,\n"
    "3 read or write error (e.g. a full disk), or a field's module is missing.\n"
    "\n"
    "Examples:\n"
    "  qthcalc jo43vx jo62qm\n"
    "  jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n"
    "  qthcalc jo43vx EK57C +151.2/-33.9\n"
    "  qthcalc jo43vx - < targets.txt\n"
    "  qthcalc --fields lp_bearing jo43vx JN88EF      prints 321.6799\n"
    "  qthcalc --pairs --header --fields home,target,km,wgs84_km < contacts.txt\n"
    "  qthcalc --fields sunrise,sunset --date 2026-12-21 jo43vx +151.2/-33.9\n"
    "  qthcalc --fields moon_window --date 2026-12-28 jn58 fn42   EME with New England\n"
    "  qthcalc --fields moon_az,moon_el --date 2026-12-28 --time 21:30 jn58td jn58td\n"
    "  qthcalc --locator -0.25 51.5          prints IO91VL\n"
    "  qthcalc --locator -0.25 51.5 --precision 10\n"
    "  qthcalc --resolve EK57C/3\n"
    "  qthcalc --fields target,entity,bearing jo43vx VK2ABC\n"
    "  qthcalc --chart jo43vx --sort bearing --header\n"
    "  telnet dxc.example.org 7300 | qthcalc --spots jo43vx\n";

int UsageError(Console& console, const std::string& what) {
    console.Message("qthcalc: " + what + "\n" + std::string(kUsage, sizeof kUsage - 2));
    return kExitUsage;
}

// Reports a text that is too long or, where only a position will do (a home, --resolve), not a
// position; returns the exit status for it.
int Report(LineSink& sink, std::string_view text, std::uint64_t length) {
    sink.Message(length > kMaxLineBytes ? TooLongMessage(text, length) : NotAPositionMessage(text));
    return kExitInvalid;
}

int Report(LineSink& sink, std::string_view text) { return Report(sink, text, text.size()); }

// One target: its line, or its report; false when reported.
bool Target(LineSink& sink, const TargetLineWriter& writer, std::string_view home,
            std::string_view target, std::uint64_t length) {
    if (length > kMaxLineBytes) return Report(sink, target, length) == 0;
    const LineFigures f = writer.Append(home, target, sink.Out());
    if (!f.Ok()) sink.Message(TargetMessage(target, f.Call));
    return f.Ok();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits "HOME TARGET" at its blanks; false unless there are exactly two texts.
bool SplitPair(std::string_view line, std::string_view& home, std::string_view& target) {
    std::string_view parts[2];
    std::size_t count = 0, i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (count == 2) return false;
        parts[count++] = line.substr(start, i - start);
    }
    home = parts[0];
    target = parts[1];
    return count == 2;
}

// One --pairs line: its line, or the reports of what is wrong with it; false when reported.
bool Pair(LineSink& sink, const TargetLineWriter& writer, std::string_view text,
          std::uint64_t length) {
    std::string_view home, target;
    if (length > kMaxLineBytes) return Report(sink, text, length) == 0;
    if (!SplitPair(text, home, target)) {
        sink.Message(NotAPairMessage(text));
        return false;
    }
    const LineFigures f = writer.Append(home, target, sink.Out());
    if (!f.HomeOk) Report(sink, home);
    if (!f.TargetOk) {
        // Without a home the target was not tried as a callsign: a good call is not reported.
        const callsign::CallsignTarget call =
            f.HomeOk ? f.Call
                     : callsign::ResolveCallsign(target, callsign::CountryFileSource::Shared(),
                                                 callsign::TextKind::Target);
        if (!call.Found()) sink.Message(TargetMessage(target, call));
    }
    return f.Ok();
}

// The WGS84 fields need GeographicLib's module: without it nothing is written rather than lines
// with holes.
bool Wgs84Ready(Console& console, const Options& options) {
    const auto& f = options.Fields;
    if (std::none_of(f.begin(), f.end(), [](Field field) {
            return field == Field::Wgs84Km || field == Field::Wgs84Bearing ||
                   field == Field::Wgs84Reverse;
        }))
        return true;
    const modules::ModuleStatus wgs84 = qthber::Wgs84Available();
    if (wgs84.Available) return true;
    console.Message("qthcalc: the WGS84 fields need GeographicLib: " + wgs84.Error);
    return false;
}

// The sun fields need libnova's module: without it they would read as polar night.
bool SunReady(Console& console, const Options& options) {
    const auto& f = options.Fields;
    if (std::none_of(f.begin(), f.end(), [](Field field) {
            return field == Field::Sunrise || field == Field::Sunset ||
                   field == Field::HomeSunrise || field == Field::HomeSunset;
        }))
        return true;
    const modules::ModuleStatus libnova = sun::SunAvailable();
    if (libnova.Available) return true;
    console.Message("qthcalc: the sun fields need libnova: " + libnova.Error);
    return false;
}

// The moon fields need libnova's moon module: without it they would be NaN.
bool MoonReady(Console& console, const Options& options) {
    if (std::none_of(options.Fields.begin(), options.Fields.end(), IsMoonField)) return true;
    const modules::ModuleStatus libnova = sky::MoonAvailable();
    if (libnova.Available) return true;
    console.Message("qthcalc: the moon fields need libnova: " + libnova.Error);
    return false;
}

// Every module the chosen fields need, each missing one said.
bool FieldsReady(Console& console, const Options& options) {
    return Wgs84Ready(console, options) && SunReady(console, options) &&
           MoonReady(console, options);
}

// A home or --resolve text as a position; one far beyond a line's bound is none.
std::optional<qthber::GeoPosition> ResolveText(std::string_view text) {
    if (text.size() > kMaxLineBytes) return std::nullopt;
    return qthber::ResolveAnyForm(text, kQthcalcForms);
}

int Paths(Console& console, const Options& options) {
    if (!FieldsReady(console, options)) return kExitIo;
    const TargetLineWriter writer(options.Fields, options.Date, options.Moment);
    if (options.Pairs) {
        if (options.Header) writer.AppendHeader(console.Out());
        const bool ok = ForEachInputLine(
            console,
            [&writer](std::string_view text, std::uint64_t length, LineSink& sink) {
                return Pair(sink, writer, text, length);
            },
            options.Fields.size());
        return ok ? 0 : kExitInvalid;
    }
    const std::string_view home = options.Operands[0];
    const std::optional<qthber::GeoPosition> position = ResolveText(home);
    if (!position) return Report(console, home);
    if (options.Header) writer.AppendHeader(console.Out());
    int status = 0;
    const auto job = [&writer, home](std::string_view text, std::uint64_t length, LineSink& sink) {
        return Target(sink, writer, home, text, length);
    };
    for (std::size_t i = 1; i < options.Operands.size(); ++i) {
        const std::string_view target = options.Operands[i];
        const bool ok = target == "-" ? ForEachInputLine(console, job, options.Fields.size())
                                      : job(target, target.size(), console);
        console.LineDone();
        if (!ok) status = kExitInvalid;
    }
    return status;
}

int Resolve(Console& console, std::string_view text) {
    const std::optional<qthber::GeoPosition> p = ResolveText(text);
    if (!p) return Report(console, text);
    console.Out() += qthber::FormatFixed4(p->Lon) + '\t' + qthber::FormatFixed4(p->Lat) + '\n';
    return 0;
}

// The beam-heading chart: a row per entity of the country file.
int Chart(Console& console, const Options& options) {
    if (!FieldsReady(console, options)) return kExitIo;
    const std::string_view home = options.Operands[0];
    const std::optional<qthber::GeoPosition> position = ResolveText(home);
    if (!position) return Report(console, home);
    const callsign::LoadedCountryFile& file = callsign::CountryFileSource::Shared().Get();
    if (!file.Data) {
        console.Message("qthcalc: no chart: " + callsign::FaultText(file));
        return kExitInvalid;
    }
    const TargetLineWriter writer(options.Fields, options.Date, options.Moment);
    if (options.Header) writer.AppendHeader(console.Out());
    const callsign::LoadedCallAreas& areas = callsign::CallAreaSource::Shared().Get();
    callsign::Entity areaEntity;
    for (const callsign::ChartRow& row :
         BeamChartRows(*file.Data, *position, options.Sort, areas.Table.get())) {
        callsign::CallsignTarget call;
        call.Status = callsign::CallStatus::Found;
        call.Entry = &row.Entry;
        call.Place = row.Place;
        call.Area = row.Area;
        if (row.Area) {
            // An area's row is named by the area's prefix (W6), its entity's name beside it.
            areaEntity = *row.Place;
            areaEntity.MainPrefix = row.Area->ChartPrefix;
            call.Place = &areaEntity;
        }
        writer.AppendFields(home, RowPrefix(row), row.Figures, &call, console.Out());
    }
    return 0;
}

// A line per spot of standard input, towards the spotted call.
int Spots(Console& console, const Options& options) {
    if (!FieldsReady(console, options)) return kExitIo;
    const std::string_view home = options.Operands[0];
    const std::optional<qthber::GeoPosition> position = ResolveText(home);
    if (!position) return Report(console, home);
    const TargetLineWriter writer(options.Fields, options.Date, options.Moment);
    if (options.Header) writer.AppendHeader(console.Out());
    const bool ok = ForEachInputLine(
        console,
        [&](std::string_view text, std::uint64_t length, LineSink& sink) {
            return SpotLine(sink, writer, home, *position, text, length);
        },
        options.Fields.size());
    return ok ? 0 : kExitInvalid;
}

// "country file: PATH, version 20230502", or why there is none.
std::string CountryFileLine() {
    const callsign::LoadedCountryFile& file = callsign::CountryFileSource::Shared().Get();
    if (!file.Data) return "country file: none, " + callsign::FaultText(file) + "\n";
    return "country file: " + file.Path + ", version " + callsign::VersionText(file) + "\n";
}

// "call areas: PATH", or why calls stay at their countries' centres.
std::string CallAreasLine() {
    const callsign::LoadedCallAreas& areas = callsign::CallAreaSource::Shared().Get();
    return areas.Table ? "call areas: " + areas.Path + "\n"
                       : "call areas: none, " + areas.Fault + "\n";
}

int Run(Console& console, int argc, char** argv) {
    Options options;
    const std::string error = ParseOptions(argc, argv, options);
    if (!error.empty()) return UsageError(console, error);
    if (!options.CountryFile.empty()) {
        callsign::CountryFileSource::Shared().SetPaths({std::string(options.CountryFile)});
    }
    if (!options.CallAreas.empty()) {
        callsign::CallAreaSource::Shared().SetPaths({std::string(options.CallAreas)});
    }
    switch (options.Mode) {
        case Mode::Help: console.Out() += kUsage; return 0;
        case Mode::Version:
            console.Out() += "qthcalc " QTH_VERSION " - " + std::string(kDescription) + "\n" +
                             CountryFileLine() + CallAreasLine();
            return 0;
        case Mode::Chart: return Chart(console, options);
        case Mode::Spots: return Spots(console, options);
        case Mode::Locator:
            console.Out() += LocatorText(options.Lon, options.Lat, options.Precision) + '\n';
            return 0;
        case Mode::Resolve: return Resolve(console, options.Operands[0]);
        case Mode::Paths: return Paths(console, options);
    }
    return 0;
}

}  // namespace
}  // namespace cli

int main(int argc, char** argv) {
    try {
        cli::Console console;
        int status;
        try {
            status = cli::Run(console, argc, argv);
        } catch (const cli::ReadError& e) {
            // The results before the failed read are good: they go out before the message.
            console.Flush();
            console.Message(e.what());
            status = cli::kExitIo;
        }
        console.Finish();
        return status;
    } catch (const cli::WriteError& e) {
        // Best effort: when standard error is what failed, the status alone tells.
        const std::string line = std::string(e.what()) + '\n';
        if (write(STDERR_FILENO, line.data(), line.size()) < 0) return cli::kExitIo;
        return cli::kExitIo;
    }
}
