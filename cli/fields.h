// The columns qthcalc can print for a path, by the names --fields and --header use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Field {
    Home,          // the home text as given
    Target,        // the target text as given
    Km,            // short-path distance on the 40009 km sphere
    Bearing,       // short-path bearing home -> target
    Reverse,       // bearing target -> home
    Lon,           // target longitude
    Lat,           // target latitude
    Dms,           // target as D:M:S/D:M:S
    Locator,       // target's six-character locator
    LpKm,          // long path: 40009 km minus the short one
    LpBearing,     // long path: the opposite bearing
    Wgs84Km,       // geodesic on the WGS84 ellipsoid
    Wgs84Bearing,  // its azimuth at home
    Wgs84Reverse,  // its azimuth at the target, towards home
    Sunrise,       // at the target, in the UTC date of --date: HH:MM UTC, polar_day, polar_night
    Sunset,        //   or empty when the sun only sets (rises) that date
    HomeSunrise,   // the same at home
    HomeSunset,
    Entity,        // a callsign's entity, as the country file names it
    Prefix,        // the entity's main prefix ("*" in front: WAE-only)
    Cq,            // CQ zone of the call
    Itu,           // ITU zone of the call
    Continent,     // continent of the call
    Dxcc,          // the entity's number, where the country file has one
    Area,          // the call area's states or provinces, where the call names one
    MoonAz,        // the moon's topocentric azimuth at home at the moment of --date and --time
    MoonEl,        //   and its elevation (geometric: no refraction)
    TargetMoonAz,  // the same at the target
    TargetMoonEl,
    MoonWindow,  // the UTC date's intervals with the moon above both horizons: HH:MM-HH:MM,...
    // A spot's own columns (--spots only): its time, kHz, the DX's and the spotter's calls, and
    // the comment.
    Utc,
    Khz,
    Dx,
    Spotter,
    Comment,
};

// True for the fields that need libnova's moon.
[[nodiscard]] bool IsMoonField(Field field);

// Whether a field is one of a spot's own columns.
[[nodiscard]] bool IsSpotField(Field field);

std::string_view FieldName(Field field);

// "home, target, km, ...": every name, for the usage message.
std::string AllFieldNames();

// The columns of today's lines: target,km,bearing,reverse,lon,lat,dms, with home in front when
// each line names its own home.
std::vector<Field> DefaultFields(bool withHome);

// The spot lines' columns: utc,khz,dx,spotter,entity,km,bearing.
std::vector<Field> SpotFields();

// The beam-heading chart's columns: prefix,entity,continent,bearing,km,lp_bearing,lp_km.
std::vector<Field> ChartFields();

struct ParsedFields {
    bool Ok = false;
    std::vector<Field> Fields;  // when Ok: in the list's order
    std::string Bad;            // when not: the first unknown (or empty) entry
};

// A comma-separated list of names in any order.
ParsedFields ParseFields(std::string_view list);

}  // namespace cli
