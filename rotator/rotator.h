// One rotator driven through Hamlib's rot_* API: open, read and set the azimuth, stop. Free of Qt.
// An object is used from one thread only, and each call may block for as long as Hamlib waits for
// the device (seconds, for a daemon that does not answer): never call it on a GUI thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rotator/azimuthrange.h"
#include "rotator/rotatorconfig.h"
#include "rotator/turnplan.h"

struct s_rot;

namespace rotator {

// The outcome of a call: Hamlib's error code as a positive number (0: success) and the short
// German text the window shows for it.
struct Status {
    int Code = 0;
    std::string Text;
    bool Ok() const { return Code == 0; }
    // The link to the rotator is gone or garbled: the handle must be closed and opened again.
    bool ConnectionLost() const;
};

// A short German text for a Hamlib error code (either sign), naming `device` where the fault
// lies with the link to it. An azimuth outside the range is refused before it reaches Hamlib, so
// no Hamlib code stands for that.
std::string ErrorText(int code, const std::string& device);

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
    Rotator() = default;
    ~Rotator();
    Rotator(const Rotator&) = delete;
    Rotator& operator=(const Rotator&) = delete;

    // Closes any open rotator first. On failure the rotator stays closed.
    Status Open(const RotatorConfig& config);
    void Close();
    bool IsOpen() const { return rot_ != nullptr; }
    // The device Hamlib talks to: the configured one or the model's default; set by Open, also
    // when it fails.
    const std::string& Device() const { return device_; }
    // The rotator's azimuth range as Hamlib reports it (for rotctld: the daemon's rotator). It
    // may be absurd (not finite, reversed, many turns wide): see IsSaneRange.
    AzimuthRange Range() const;
    // The range turns go into: Range() narrowed by the user's limit; a fault where Range() is not
    // sane or the limit leaves nothing of it.
    Status TurnRange(const TurnSettings& settings, AzimuthRange& range) const;

    // Whether the rotator turns in elevation too: Hamlib reports an elevation range
    // (max_el > min_el). Azimuth-only rotators are always sent elevation 0, whatever is asked.
    bool HasElevation() const;
    // The elevation range Hamlib reports; meaningful where HasElevation.
    AzimuthRange ElevationRange() const;

    // A position that is not a finite number is a fault, never a value. `elevation` is what the
    // rotator reports (an azimuth-only one usually 0).
    Status ReadPosition(double& azimuth, double& elevation);
    Status ReadAzimuth(double& azimuth) {
        double elevation = 0;
        return ReadPosition(azimuth, elevation);
    }
    // An azimuth that is not finite or outside Range() (or Range() itself absurd) is refused
    // without a command. The elevation is brought into ElevationRange() (0 for an azimuth-only
    // rotator); one that is not finite is refused.
    Status SetPosition(double azimuth, double elevation);
    Status SetAzimuth(double azimuth) { return SetPosition(azimuth, 0); }
    // Points the antenna to `bearing` (see PlanTurn) and `elevation` from the position read just
    // before; `sent` receives the azimuth sent, none where the deadband held the rotator in both
    // axes.
    Status TurnTo(double bearing, double elevation, const TurnSettings& settings, Way way,
                  std::optional<double>& sent);
    Status TurnTo(double bearing, const TurnSettings& settings, Way way,
                  std::optional<double>& sent) {
        return TurnTo(bearing, 0, settings, way, sent);
    }
    Status Stop();

private:
    Status Result(int hamlibCode) const;

    s_rot* rot_ = nullptr;
    std::string device_;
    // The azimuth and elevation last sent, until the rotator stops or is opened again.
    std::optional<double> goingTo_;
    double goingToElevation_ = 0;
    double minElevation_ = 0, maxElevation_ = 0;  // as Hamlib reported them when opened
};

}  // namespace rotator
