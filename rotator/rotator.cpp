#include "rotator/rotator.h"

#include <hamlib/rotator.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "rotator/faulttexts.h"
#include "rotator/rotatormodule.h"

namespace rotator {

namespace {

// Hamlib writes a trace of every call to standard error unless told otherwise; the program shows
// faults in its window instead.
void QuietHamlib() {
    static std::once_flag once;
    std::call_once(once, [] { rig_set_debug(RIG_DEBUG_NONE); });
}

bool SetConf(ROT* rot, const char* name, const std::string& value) {
    const token_t token = rot_token_lookup(rot, name);
    return token != RIG_CONF_END && rot_set_conf(rot, token, value.c_str()) == RIG_OK;
}

// Refusals of the program's own, before anything reaches Hamlib: not a lost link.
constexpr int kRefused = RIG_EDOM;

std::string Degrees(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Hamlib's serial set-up fails with "invalid configuration" on a file that is no serial port (a
// FIFO, /dev/zero, a regular file); the user needs to hear that the device is wrong instead.
bool IsNotASerialPort(const std::string& device) {
    struct stat info {};
    if (stat(device.c_str(), &info) != 0) return false;
    if (!S_ISCHR(info.st_mode)) return true;
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool tty = isatty(fd);
    close(fd);
    return !tty;
}

}  // namespace

std::vector<RotatorModel> HamlibModels() {
    QuietHamlib();
    rot_load_all_backends();
    std::vector<RotatorModel> models;
    rot_list_foreach(
        [](const rot_caps* caps, rig_ptr_t data) {
            static_cast<std::vector<RotatorModel>*>(data)->push_back(
                {static_cast<int>(caps->rot_model), caps->mfg_name ? caps->mfg_name : "",
                 caps->model_name ? caps->model_name : "", caps->port_type == RIG_PORT_SERIAL});
            return 1;  // go on
        },
        &models);
    std::sort(models.begin(), models.end(),
              [](const RotatorModel& a, const RotatorModel& b) { return a.Id < b.Id; });
    return models;
}

// A rotator of Hamlib's.
class HamlibRotator final : public Rotator {
public:
    HamlibRotator() = default;
    ~HamlibRotator() override { Close(); }
    HamlibRotator(const HamlibRotator&) = delete;
    HamlibRotator& operator=(const HamlibRotator&) = delete;

    Status Open(const RotatorConfig& config) override;
    void Close() override;
    bool IsOpen() const override { return rot_ != nullptr; }
    const std::string& Device() const override { return device_; }
    AzimuthRange Range() const override;
    Status TurnRange(const TurnSettings& settings, AzimuthRange& range) const override;
    bool HasElevation() const override { return rot_ && maxElevation_ > minElevation_; }
    AzimuthRange ElevationRange() const override { return {minElevation_, maxElevation_}; }
    Status ReadPosition(double& azimuth, double& elevation) override;
    Status SetPosition(double azimuth, double elevation) override;
    using Rotator::TurnTo;
    Status TurnTo(double bearing, double elevation, const TurnSettings& settings, Way way,
                  std::optional<double>& sent) override;
    Status Stop() override;

private:
    Status Result(int hamlibCode) const;

    ROT* rot_ = nullptr;
    std::string device_;
    // The azimuth and elevation last sent, until the rotator stops or is opened again.
    std::optional<double> goingTo_;
    double goingToElevation_ = 0;
    double minElevation_ = 0, maxElevation_ = 0;  // as Hamlib reported them when opened
};

Status HamlibRotator::Result(int hamlibCode) const {
    const int code = std::abs(hamlibCode);
    return {code, ErrorFault(code, device_)};
}

Status HamlibRotator::Open(const RotatorConfig& config) {
    Close();
    QuietHamlib();
    device_ = config.Device;
    ROT* rot = rot_init(config.Model);
    if (!rot) return {RIG_ENAVAIL, Fault{kUnknownModel, std::to_string(config.Model)}};
    if (!config.Device.empty() && !SetConf(rot, "rot_pathname", config.Device)) {
        rot_cleanup(rot);
        return Result(RIG_ECONF);
    }
    // Only serial rotators know a speed; for the others it has no meaning, as with rotctl -s.
    if (config.Speed > 0) SetConf(rot, "serial_speed", std::to_string(config.Speed));
    device_ = rot->state.rotport.pathname;
    const int rc = rot_open(rot);
    if (rc != RIG_OK) {
        const bool serial = rot->caps->port_type == RIG_PORT_SERIAL;
        rot_cleanup(rot);
        if (std::abs(rc) == RIG_ECONF && serial && IsNotASerialPort(device_))
            return {RIG_ECONF, Fault{kNotSerial, device_}};
        return Result(rc);
    }
    rot_ = rot;
    goingTo_.reset();
    goingToElevation_ = 0;
    // Written so that NaN reads as none: some azimuth-only models report no range at all.
    const double minEl = rot->state.min_el, maxEl = rot->state.max_el;
    const bool elevation = std::isfinite(minEl) && std::isfinite(maxEl) && maxEl > minEl;
    minElevation_ = elevation ? minEl : 0;
    maxElevation_ = elevation ? maxEl : 0;
    return {};
}

void HamlibRotator::Close() {
    if (!rot_) return;
    rot_close(rot_);
    rot_cleanup(rot_);
    rot_ = nullptr;
}

AzimuthRange HamlibRotator::Range() const {
    if (!rot_) return {};
    return {rot_->state.min_az, rot_->state.max_az};
}

Status HamlibRotator::TurnRange(const TurnSettings& settings, AzimuthRange& range) const {
    const AzimuthRange reported = Range();
    if (!IsSaneRange(reported))
        return {kRefused, Fault{kBadRange, Degrees(reported.Min), Degrees(reported.Max)}};
    const std::optional<AzimuthRange> narrowed = Narrowed(reported, settings.Limit);
    if (!narrowed) return {kRefused, Fault{kLimitsOutside}};
    range = *narrowed;
    return {};
}

Status HamlibRotator::ReadPosition(double& azimuth, double& elevation) {
    if (!rot_) return Result(RIG_EIO);
    azimuth_t az = 0;
    elevation_t el = 0;
    const int rc = rot_get_position(rot_, &az, &el);
    if (rc != RIG_OK) return Result(rc);
    // An azimuth-only rotator's elevation means nothing, whatever it reads.
    if (!std::isfinite(az) || (HasElevation() && !std::isfinite(el)))
        return {kRefused, Fault{kGarbledPosition, device_}};
    azimuth = az;
    elevation = HasElevation() ? el : 0.0;
    return {};
}

Status HamlibRotator::SetPosition(double azimuth, double elevation) {
    if (!rot_) return Result(RIG_EIO);
    const AzimuthRange range = Range();
    // Written so that NaN fails the test.
    if (!(IsSaneRange(range) && azimuth >= range.Min && azimuth <= range.Max) ||
        !std::isfinite(elevation))
        return {kRefused, Fault{kHeadingOutside}};
    const double el = HasElevation() ? std::clamp(elevation, minElevation_, maxElevation_) : 0.0;
    const Status s = Result(
        rot_set_position(rot_, static_cast<azimuth_t>(azimuth), static_cast<elevation_t>(el)));
    if (s.Ok()) {
        goingTo_ = azimuth;
        goingToElevation_ = el;
    }
    return s;
}

Status HamlibRotator::TurnTo(double bearing, double elevation, const TurnSettings& settings,
                             Way way, std::optional<double>& sent) {
    sent.reset();
    if (!rot_) return Result(RIG_EIO);
    AzimuthRange range;
    if (Status s = TurnRange(settings, range); !s.Ok()) return s;
    double current = 0.0, currentElevation = 0.0;
    if (Status s = ReadPosition(current, currentElevation); !s.Ok()) return s;
    std::optional<double> azimuth = PlanTurn(bearing, way, range, current, goingTo_, settings);
    if (!azimuth && HasElevation() && std::isfinite(elevation)) {
        // The azimuth is close enough; the elevation alone may still need a step (unless the
        // rotator is already on its way there), keeping the azimuth it stands at or goes to.
        const double el = std::clamp(elevation, minElevation_, maxElevation_);
        const bool near = std::fabs(el - currentElevation) <= settings.Deadband;
        const bool going = goingTo_ && std::fabs(el - goingToElevation_) <= settings.Deadband;
        if (!near && !going) azimuth = goingTo_.value_or(current);
    }
    if (!azimuth) return {};
    const Status s = SetPosition(*azimuth, elevation);
    if (s.Ok()) sent = azimuth;
    return s;
}

Status HamlibRotator::Stop() {
    if (!rot_) return Result(RIG_EIO);
    goingTo_.reset();
    return Result(rot_stop(rot_));
}

std::unique_ptr<Rotator> NewHamlibRotator() { return std::make_unique<HamlibRotator>(); }

}  // namespace rotator
