#include "cli/targetline.h"

#include <utility>

#include "cli/locatoroutput.h"
#include "engine/bearing.h"
#include "engine/formatfixed.h"
#include "engine/geotext.h"
#include "engine/longpath.h"
#include "engine/maidenhead.h"
#include "engine/wgs84.h"
#include "terminaltext/escapedtext.h"

namespace cli {

namespace {

// The six-character locator of the target. A target typed as one is the centre of its cell,
// half a sub-square from every edge, so its own letters are what the encoder would give: the
// encoder's x87 work is only needed for the other forms.
void AppendLocator(std::string_view target, const qthber::GeoPosition& position, std::string& out) {
    if (qthber::IsMaidenheadLocator(target)) {
        for (char c : target) out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
    } else {
        out += LocatorText(position.Lon, position.Lat, 6);
    }
}

// The callsign's columns; empty for a target that is a position.
void AppendCallsignField(Field field, const callsign::CallsignTarget* call, std::string& out) {
    if (call == nullptr) return;
    switch (field) {
        case Field::Entity: out += call->Place->Name; break;
        case Field::Prefix: out += call->Place->MainPrefix; break;
        case Field::Cq: out += std::to_string(call->Entry->Cq); break;
        case Field::Itu: out += std::to_string(call->Entry->Itu); break;
        case Field::Continent: out += call->Entry->Continent; break;
        case Field::Dxcc:
            if (call->Place->Dxcc > 0) out += std::to_string(call->Place->Dxcc);
            break;
        case Field::Area:
            if (call->Area) out += call->Area->Name;
            break;
        default: break;
    }
}

void AppendSpotField(Field field, const spots::Spot* spot, std::string& out) {
    if (spot == nullptr) return;
    switch (field) {
        case Field::Utc: out += spot->Utc; break;
        case Field::Khz: out += spot->KhzText; break;
        case Field::Dx: out += spot->Dx; break;
        case Field::Spotter: out += spot->Spotter; break;
        // Network text for a terminal: what could drive it is shown as \xNN, as in messages.
        case Field::Comment: out += terminaltext::EscapedText(spot->Comment); break;
        default: break;
    }
}

}  // namespace

TargetLineWriter::TargetLineWriter(std::vector<Field> fields, const sun::CivilDate& date,
                                   std::int64_t moment, callsign::CountryFileSource& source)
    : fields_(std::move(fields)), source_(source) {
    for (Field f : fields_) {
        if (!moon_ && IsMoonField(f) && f != Field::MoonWindow)
            moon_ = sky::GeocentricMoonAt(moment);
        if (!moonDay_ && f == Field::MoonWindow) moonDay_.emplace(date);
        if (!sun_ && (f == Field::Sunrise || f == Field::Sunset || f == Field::HomeSunrise ||
                      f == Field::HomeSunset))
            sun_.emplace(date);
        longPath_ = longPath_ || f == Field::LpKm || f == Field::LpBearing;
        wgs84_ =
            wgs84_ || f == Field::Wgs84Km || f == Field::Wgs84Bearing || f == Field::Wgs84Reverse;
    }
}

void TargetLineWriter::AppendHeader(std::string& out) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) out += '\t';
        out += FieldName(fields_[i]);
    }
    out += '\n';
}

LineFigures TargetLineWriter::Append(std::string_view home, std::string_view target,
                                     std::string& out) const {
    LineFigures f;
    static_cast<qthber::PathFigures&>(f) = CalculatePathFigures(home, target, kQthcalcForms);
    f.Call = callsign::ApplyCallsignToFigures(
        f, target, source_, callsign::TextKind::Target,
        [this](const qthber::GeoPosition& home, const qthber::GeoPosition& place) {
            return entityPaths_.Between(home, place);
        });
    if (!f.Ok()) return f;
    AppendFields(home, target, f, f.Call.Found() ? &f.Call : nullptr, out);
    return f;
}

void TargetLineWriter::AppendFields(std::string_view home, std::string_view target,
                                    const qthber::PathFigures& f,
                                    const callsign::CallsignTarget* call, std::string& out,
                                    const spots::Spot* spot) const {
    using namespace qthber;
    PathResult longPath;
    if (longPath_) longPath = LongPath(f.Path);
    GeodesicFigures geodesic;
    if (wgs84_) geodesic = Wgs84Geodesic(f.Home, f.Target);
    const auto sunDay = [&](const GeoPosition& at) {
        return sun_->DayAt(static_cast<double>(at.Lon), static_cast<double>(at.Lat));
    };
    std::optional<sky::HorizonPosition> homeMoon, targetMoon;
    const auto moonAt = [&](std::optional<sky::HorizonPosition>& seen, const GeoPosition& at) {
        if (!seen)
            seen = sky::SeenFrom(*moon_, static_cast<double>(at.Lon), static_cast<double>(at.Lat));
        return *seen;
    };
    const auto window = [&] {
        return sky::WindowText(sky::CommonIntervals(
            moonDay_->UpIntervals(static_cast<double>(f.Home.Lon), static_cast<double>(f.Home.Lat)),
            moonDay_->UpIntervals(static_cast<double>(f.Target.Lon),
                                  static_cast<double>(f.Target.Lat))));
    };

    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) out += '\t';
        switch (fields_[i]) {
            case Field::Home: out += home; break;
            case Field::Target: out += target; break;
            case Field::Km: AppendFixed(out, f.Path.DistanceKm, 4); break;
            // The window's own figures, as it shows them (its bearing may read 360.0000).
            case Field::Bearing: AppendFixed(out, f.Path.BearingDeg, 4); break;
            case Field::Reverse: AppendFixed(out, f.Reverse.BearingDeg, 4); break;
            case Field::Lon: AppendFixed(out, f.Target.Lon, 4); break;
            case Field::Lat: AppendFixed(out, f.Target.Lat, 4); break;
            case Field::Dms: AppendPositionDms(out, f.Target.Lon, f.Target.Lat); break;
            case Field::Locator: AppendLocator(target, f.Target, out); break;
            case Field::LpKm: AppendFixed(out, longPath.DistanceKm, 4); break;
            case Field::LpBearing: out += AzimuthText(longPath.BearingDeg); break;
            case Field::Wgs84Km: AppendFixed(out, geodesic.DistanceKm, 4); break;
            case Field::Wgs84Bearing: out += AzimuthText(geodesic.AzimuthDeg); break;
            case Field::Wgs84Reverse: out += AzimuthText(geodesic.ReverseAzimuthDeg); break;
            case Field::Sunrise: out += SunFieldText(sunDay(f.Target), true); break;
            case Field::Sunset: out += SunFieldText(sunDay(f.Target), false); break;
            case Field::HomeSunrise: out += SunFieldText(sunDay(f.Home), true); break;
            case Field::HomeSunset: out += SunFieldText(sunDay(f.Home), false); break;
            case Field::MoonAz: out += AzimuthText(moonAt(homeMoon, f.Home).AzimuthDeg); break;
            case Field::MoonEl: out += FormatFixed4(moonAt(homeMoon, f.Home).ElevationDeg); break;
            case Field::TargetMoonAz:
                out += AzimuthText(moonAt(targetMoon, f.Target).AzimuthDeg);
                break;
            case Field::TargetMoonEl:
                out += FormatFixed4(moonAt(targetMoon, f.Target).ElevationDeg);
                break;
            case Field::MoonWindow: out += window(); break;
            default:
                if (IsSpotField(fields_[i]))
                    AppendSpotField(fields_[i], spot, out);
                else
                    AppendCallsignField(fields_[i], call, out);
                break;
        }
    }
    out += '\n';
}

std::string AzimuthText(long double degrees) {
    std::string text = qthber::FormatFixed4(qthber::NormalBearing(degrees));
    if (text == "360.0000") text = "0.0000";
    return text;
}

std::string SunFieldText(const sun::SunDay& day, bool rise) {
    switch (day.Kind) {
        case sun::DayKind::PolarDay: return "polar_day";
        case sun::DayKind::PolarNight: return "polar_night";
        case sun::DayKind::Events: break;
    }
    const std::optional<int>& minute = rise ? day.Rise : day.Set;
    return minute ? sun::ClockText(*minute) : std::string();
}

}  // namespace cli
