// The program's side of rotator.h: every call goes to qth-rotator.so, loaded on the first one.
// Without the module a rotator cannot be opened; the fault says why, as any other would.
#include <hamlib/rig.h>

#include "modules/moduleloader.h"
#include "rotator/faulttexts.h"
#include "rotator/rotatormodule.h"

namespace rotator {
namespace {

struct Loaded {
    const ModuleCalls* calls = nullptr;
    std::string fault;  // the window's text when there are no calls
};

const Loaded& Module() {
    static const Loaded loaded = [] {
        Loaded l;
        std::string error;
        const auto entry = reinterpret_cast<ModuleEntryPoint>(
            modules::ModuleEntry(kModuleFile, kModuleEntry, error));
        if (entry && entry()->size == sizeof(ModuleCalls)) {
            l.calls = entry();
        } else {
            if (entry) error = std::string(kModuleFile) + " belongs to another build";
            l.fault = translations::FillIn(kModuleMissing, error);
        }
        return l;
    }();
    return loaded;
}

Status Missing() { return {RIG_ENAVAIL, Module().fault}; }

}  // namespace

bool Status::ConnectionLost() const {
    const ModuleCalls* m = Module().calls;
    return m && m->connectionLost(*this);
}

std::string ErrorText(int code, const std::string& device) {
    const ModuleCalls* m = Module().calls;
    return m ? m->errorText(code, device) : Module().fault;
}

std::vector<RotatorModel> ListModels() {
    const ModuleCalls* m = Module().calls;
    return m ? m->listModels() : std::vector<RotatorModel>();
}

Rotator::~Rotator() { Close(); }

Status Rotator::Open(const RotatorConfig& config) {
    const ModuleCalls* m = Module().calls;
    if (!m) {
        device_ = config.Device;
        return Missing();
    }
    return m->open(*this, config);
}

void Rotator::Close() {
    // Only the module opens a rotator, so a closed one needs no module.
    if (rot_) Module().calls->close(*this);
}

AzimuthRange Rotator::Range() const {
    const ModuleCalls* m = Module().calls;
    return m ? m->range(*this) : AzimuthRange();
}

Status Rotator::TurnRange(const TurnSettings& settings, AzimuthRange& range) const {
    const ModuleCalls* m = Module().calls;
    return m ? m->turnRange(*this, settings, range) : Missing();
}

// Only the module opens a rotator and sets the range; it is plain data after that.
bool Rotator::HasElevation() const { return rot_ && maxElevation_ > minElevation_; }

AzimuthRange Rotator::ElevationRange() const { return {minElevation_, maxElevation_}; }

Status Rotator::ReadPosition(double& azimuth, double& elevation) {
    const ModuleCalls* m = Module().calls;
    return m ? m->readPosition(*this, azimuth, elevation) : Missing();
}

Status Rotator::SetPosition(double azimuth, double elevation) {
    const ModuleCalls* m = Module().calls;
    return m ? m->setPosition(*this, azimuth, elevation) : Missing();
}

Status Rotator::TurnTo(double bearing, double elevation, const TurnSettings& settings, Way way,
                       std::optional<double>& sent) {
    const ModuleCalls* m = Module().calls;
    return m ? m->turnTo(*this, bearing, elevation, settings, way, sent) : Missing();
}

Status Rotator::Stop() {
    const ModuleCalls* m = Module().calls;
    return m ? m->stop(*this) : Missing();
}

}  // namespace rotator
