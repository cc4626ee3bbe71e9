// The program's side of rotator.h: rotators and models come from qth-rotator.so, loaded on the
// first call. Without the module a rotator cannot be opened; the fault says why, as any other
// would.
#include <hamlib/rig.h>

#include "modules/moduleloader.h"
#include "rotator/faulttexts.h"
#include "rotator/rotatormodule.h"

namespace rotator {
namespace {

struct Loaded {
    const RotatorModule* module = nullptr;
    Fault fault;  // when there is no module
};

const Loaded& Module() {
    static const Loaded loaded = [] {
        Loaded l;
        std::string error;
        const auto entry = reinterpret_cast<ModuleEntryPoint>(
            modules::ModuleEntry(kModuleFile, kModuleEntry, error));
        if (entry) l.module = entry(kModuleInterface);
        if (!l.module) {
            if (entry) error = std::string(kModuleFile) + " belongs to another build";
            l.fault = {kModuleMissing, error};
        }
        return l;
    }();
    return loaded;
}

// Without the module: never open, every call the module's fault.
class MissingRotator final : public Rotator {
public:
    Status Open(const RotatorConfig& config) override {
        device_ = config.Device;
        return Missing();
    }
    void Close() override {}
    bool IsOpen() const override { return false; }
    const std::string& Device() const override { return device_; }
    AzimuthRange Range() const override { return {}; }
    Status TurnRange(const TurnSettings&, AzimuthRange&) const override { return Missing(); }
    bool HasElevation() const override { return false; }
    AzimuthRange ElevationRange() const override { return {}; }
    Status ReadPosition(double&, double&) override { return Missing(); }
    Status SetPosition(double, double) override { return Missing(); }
    using Rotator::TurnTo;
    Status TurnTo(double, double, const TurnSettings&, Way, std::optional<double>& sent) override {
        sent.reset();
        return Missing();
    }
    Status Stop() override { return Missing(); }

private:
    static Status Missing() { return {RIG_ENAVAIL, Module().fault}; }

    std::string device_;
};

}  // namespace

std::unique_ptr<Rotator> MakeRotator() {
    const RotatorModule* m = Module().module;
    return m ? m->NewRotator() : std::make_unique<MissingRotator>();
}

std::vector<RotatorModel> ListModels() {
    const RotatorModule* m = Module().module;
    return m ? m->Models() : std::vector<RotatorModel>();
}

}  // namespace rotator
