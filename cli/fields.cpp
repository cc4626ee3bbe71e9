#include "cli/fields.h"

#include <utility>

namespace cli {

namespace {

struct Named {
    Field field;
    std::string_view name;
};

// clang-format off
constexpr Named kNames[] = {
    {Field::Home, "home"},           {Field::Target, "target"},
    {Field::Km, "km"},               {Field::Bearing, "bearing"},
    {Field::Reverse, "reverse"},     {Field::Lon, "lon"},
    {Field::Lat, "lat"},             {Field::Dms, "dms"},
    {Field::Locator, "locator"},     {Field::LpKm, "lp_km"},
    {Field::LpBearing, "lp_bearing"}, {Field::Wgs84Km, "wgs84_km"},
    {Field::Wgs84Bearing, "wgs84_bearing"}, {Field::Wgs84Reverse, "wgs84_reverse"},
    {Field::Sunrise, "sunrise"},     {Field::Sunset, "sunset"},
    {Field::HomeSunrise, "home_sunrise"}, {Field::HomeSunset, "home_sunset"},
    {Field::Entity, "entity"},       {Field::Prefix, "prefix"},
    {Field::Cq, "cq"},               {Field::Itu, "itu"},
    {Field::Continent, "continent"}, {Field::Dxcc, "dxcc"},
    {Field::Area, "area"},
    {Field::MoonAz, "moon_az"},      {Field::MoonEl, "moon_el"},
    {Field::TargetMoonAz, "target_moon_az"}, {Field::TargetMoonEl, "target_moon_el"},
    {Field::MoonWindow, "moon_window"},
    {Field::Utc, "utc"},             {Field::Khz, "khz"},
    {Field::Dx, "dx"},               {Field::Spotter, "spotter"},
    {Field::Comment, "comment"},
};
// clang-format on

}  // namespace

std::string_view FieldName(Field field) {
    for (const Named& n : kNames) {
        if (n.field == field) return n.name;
    }
    return {};
}

std::string AllFieldNames() {
    std::string names;
    for (const Named& n : kNames) {
        if (!names.empty()) names += ", ";
        names += n.name;
    }
    return names;
}

std::vector<Field> DefaultFields(bool withHome) {
    std::vector<Field> fields = {Field::Target, Field::Km,  Field::Bearing, Field::Reverse,
                                 Field::Lon,    Field::Lat, Field::Dms};
    if (withHome) fields.insert(fields.begin(), Field::Home);
    return fields;
}

bool IsMoonField(Field field) {
    return field == Field::MoonAz || field == Field::MoonEl || field == Field::TargetMoonAz ||
           field == Field::TargetMoonEl || field == Field::MoonWindow;
}

bool IsSpotField(Field field) {
    return field == Field::Utc || field == Field::Khz || field == Field::Dx ||
           field == Field::Spotter || field == Field::Comment;
}

std::vector<Field> SpotFields() {
    return {Field::Utc,    Field::Khz, Field::Dx,     Field::Spotter,
            Field::Entity, Field::Km,  Field::Bearing};
}

std::vector<Field> ChartFields() {
    return {Field::Prefix, Field::Entity,    Field::Continent, Field::Bearing,
            Field::Km,     Field::LpBearing, Field::LpKm};
}

ParsedFields ParseFields(std::string_view list) {
    ParsedFields parsed;
    for (;;) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const Named* found = nullptr;
        for (const Named& n : kNames) {
            if (n.name == name) found = &n;
        }
        if (found == nullptr) return {false, {}, std::string(name)};
        parsed.Fields.push_back(found->field);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    parsed.Ok = true;
    return parsed;
}

}  // namespace cli
