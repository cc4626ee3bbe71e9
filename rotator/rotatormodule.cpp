// The entry point of qth-rotator.so: rotator.cpp's calls, each run on the module's own code.
#include "rotator/rotatormodule.h"

using namespace rotator;

extern "C" __attribute__((visibility("default"))) const ModuleCalls* qth_rotator_module() {
    static const ModuleCalls calls = {
        sizeof(ModuleCalls),
        [](int code, const std::string& device) { return ErrorText(code, device); },
        [](const Status& status) { return status.ConnectionLost(); },
        [] { return ListModels(); },
        [](Rotator& r, const RotatorConfig& config) { return r.Open(config); },
        [](Rotator& r) { r.Close(); },
        [](const Rotator& r) { return r.Range(); },
        [](const Rotator& r, const TurnSettings& settings, AzimuthRange& range) {
            return r.TurnRange(settings, range);
        },
        [](Rotator& r, double& azimuth, double& elevation) {
            return r.ReadPosition(azimuth, elevation);
        },
        [](Rotator& r, double azimuth, double elevation) {
            return r.SetPosition(azimuth, elevation);
        },
        [](Rotator& r, double bearing, double elevation, const TurnSettings& settings, Way way,
           std::optional<double>& sent) {
            return r.TurnTo(bearing, elevation, settings, way, sent);
        },
        [](Rotator& r) { return r.Stop(); },
    };
    return &calls;
}
