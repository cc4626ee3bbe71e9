// One rotator driven through Hamlib's rot_* API: open, read and set the azimuth, stop. Free of Qt.
// Hamlib itself is in the module qth-rotator.so; this is the program's side of it.
// An object is used from one thread only, and each call may block for as long as Hamlib waits for
// the device (seconds, for a daemon that does not answer): never call it on a GUI thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rotator/azimuthrange.h"
#include "rotator/rotatorconfig.h"
#include "rotator/turnplan.h"
#include "translations/marker.h"

namespace rotator {

// A fault as its designed German template (faulttexts.h) and the parts of its %1 and %2: the
// window words it in the user's language from these.
struct Fault {
    const char* Template = nullptr;  // null: no fault
    std::string First{};
    std::string Second{};
    [[nodiscard]] std::string German() const {
        return Template ? translations::FillIn(Template, First, Second) : std::string();
    }
};

// The outcome of a call: Hamlib's error code as a positive number (0: success) and the short
// German text the window shows for it, with the fault it was made from.
struct Status {
    int Code = 0;
    std::string Text;
    rotator::Fault Why;
    Status() = default;
    Status(int code, rotator::Fault why) : Code(code), Text(why.German()), Why(std::move(why)) {}
    bool Ok() const { return Code == 0; }
    // The link to the rotator is gone or garbled: the handle must be closed and opened again.
    bool ConnectionLost() const;
};

// A short German text for a Hamlib error code (either sign), naming `device` where the fault
// lies with the link to it. An azimuth outside the range is refused before it reaches Hamlib, so
// no Hamlib code stands for that.
[[nodiscard]] Fault ErrorFault(int code, const std::string& device);
inline std::string ErrorText(int code, const std::string& device) {
    return ErrorFault(code, device).German();
}

struct RotatorModel {
    int Id = 0;
    std::string Manufacturer;
    std::string Name;
    bool Serial = true;  // on a serial port, where a speed applies (not a network daemon)
};
// Every rotator model this Hamlib knows, by model number.
std::vector<RotatorModel> ListModels();

class Rotator {
public:
    virtual ~Rotator() = default;

    // Closes any open rotator first. On failure the rotator stays closed.
    virtual Status Open(const RotatorConfig& config) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The device Hamlib talks to: the configured one or the model's default; set by Open, also
    // when it fails.
    virtual const std::string& Device() const = 0;
    // The rotator's azimuth range as Hamlib reports it (for rotctld: the daemon's rotator). It
    // may be absurd (not finite, reversed, many turns wide): see IsSaneRange.
    virtual AzimuthRange Range() const = 0;
    // The range turns go into: Range() narrowed by the user's limit; a fault where Range() is not
    // sane or the limit leaves nothing of it.
    virtual Status TurnRange(const TurnSettings& settings, AzimuthRange& range) const = 0;

    // Whether the rotator turns in elevation too: Hamlib reports an elevation range
    // (max_el > min_el). Azimuth-only rotators are always sent elevation 0, whatever is asked.
    virtual bool HasElevation() const = 0;
    // The elevation range Hamlib reports; meaningful where HasElevation.
    virtual AzimuthRange ElevationRange() const = 0;

    // A position that is not a finite number is a fault, never a value. `elevation` is what the
    // rotator reports (0 for an azimuth-only one).
    virtual Status ReadPosition(double& azimuth, double& elevation) = 0;
    Status ReadAzimuth(double& azimuth) {
        double elevation = 0;
        return ReadPosition(azimuth, elevation);
    }
    // An azimuth that is not finite or outside Range() (or Range() itself absurd) is refused
    // without a command. The elevation is brought into ElevationRange() (0 for an azimuth-only
    // rotator); one that is not finite is refused.
    virtual Status SetPosition(double azimuth, double elevation) = 0;
    Status SetAzimuth(double azimuth) { return SetPosition(azimuth, 0); }
    // Points the antenna to `bearing` (see PlanTurn) and `elevation` from the position read just
    // before; `sent` receives the azimuth sent, none where the deadband held the rotator in both
    // axes.
    virtual Status TurnTo(double bearing, double elevation, const TurnSettings& settings, Way way,
                          std::optional<double>& sent) = 0;
    Status TurnTo(double bearing, const TurnSettings& settings, Way way,
                  std::optional<double>& sent) {
        return TurnTo(bearing, 0, settings, way, sent);
    }
    virtual Status Stop() = 0;
};

// A closed rotator of the module qth-rotator.so (Hamlib), which the first call loads; without
// the module one whose every call fails and says why.
[[nodiscard]] std::unique_ptr<Rotator> MakeRotator();

}  // namespace rotator
