// One output line of qthcalc: what a rotator script or a log wants to know about one path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "callsign/target.h"
#include "cli/entitypaths.h"
#include "cli/fields.h"
#include "engine/pathfigures.h"
#include "sky/moonwindow.h"
#include "sky/skyposition.h"
#include "spots/spot.h"
#include "sun/sunevents.h"

namespace cli {

// Texts are read in every form the window accepts plus Maidenhead locators of 2 to 10 characters.
inline constexpr qthber::AcceptedForms kQthcalcForms = qthber::AcceptedForms::AnyLocatorLength;

// One line's figures; a target that is no position was tried as a callsign (Call says how that
// went, and for a found call TargetOk is set and the figures lead to its entity).
struct LineFigures : qthber::PathFigures {
    callsign::CallsignTarget Call;
};

class TargetLineWriter {
public:
    // date: the UTC date of the sun fields and the moon window; moment (seconds since 1970) the
    // moon fields' instant. Callsigns are looked up in source's country file, read when the
    // first one comes.
    TargetLineWriter(std::vector<Field> fields, const sun::CivilDate& date, std::int64_t moment,
                     callsign::CountryFileSource& source = callsign::CountryFileSource::Shared());

    // "name<TAB>name...\n" for --header.
    void AppendHeader(std::string& out) const;

    // Appends the chosen fields of the path home -> target, tab-separated, with a newline, when
    // both texts are positions; otherwise leaves out as it was. Numbers have four decimals;
    // bearing and reverse are the window's texts (360.0000 for due north from the west), the
    // added azimuths lie in 0 <= a < 360 (AzimuthText). The figures tell the caller which text
    // was bad.
    LineFigures Append(std::string_view home, std::string_view target, std::string& out) const;

    // The chosen fields of computed figures; call is the target's callsign entry, or null (the
    // callsign fields are then empty); spot gives the spot columns, empty without it.
    void AppendFields(std::string_view home, std::string_view target, const qthber::PathFigures& f,
                      const callsign::CallsignTarget* call, std::string& out,
                      const spots::Spot* spot = nullptr) const;

private:
    std::vector<Field> fields_;
    callsign::CountryFileSource& source_;
    bool longPath_ = false;  // only what some field needs is computed
    bool wgs84_ = false;
    std::optional<sun::SunTrack> sun_;          // the date's sun, when a sun field is asked for
    std::optional<sky::GeocentricPlace> moon_;  // the moon at the moment, when a field needs it
    std::optional<sky::MoonTrack> moonDay_;     // the date's moon, for the window
    EntityPaths entityPaths_;
};

// A sun field's text: "HH:MM" (UTC), "polar_day", "polar_night", or empty when the event does
// not fall in the date.
std::string SunFieldText(const sun::SunDay& day, bool rise);

// The added azimuths (long path, WGS84) with four decimals as 0.0000 to 359.9999: one a hair
// below 0 or one that rounds up to 360 is due north, 0.0000. The window's bearing and reverse
// bearing keep their own text.
std::string AzimuthText(long double degrees);

}  // namespace cli
