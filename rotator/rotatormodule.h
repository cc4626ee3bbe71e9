// The seam between the program and the module qth-rotator.so, which holds rotator.cpp and Hamlib:
// one table of the calls rotator.h declares. The program's side (rotatorloader.cpp) defines those
// calls by forwarding them through the table, so the worker uses rotator::Rotator as ever while
// Hamlib and the libraries it pulls in are loaded only when a rotator is first used.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rotator/rotator.h"

namespace rotator {

struct ModuleCalls {
    std::size_t size = sizeof(ModuleCalls);  // as the module was built; a mismatch is refused
    std::string (*errorText)(int code, const std::string& device);
    bool (*connectionLost)(const Status& status);
    std::vector<RotatorModel> (*listModels)();
    Status (*open)(Rotator& rotator, const RotatorConfig& config);
    void (*close)(Rotator& rotator);
    AzimuthRange (*range)(const Rotator& rotator);
    Status (*turnRange)(const Rotator& rotator, const TurnSettings& settings, AzimuthRange& range);
    Status (*readPosition)(Rotator& rotator, double& azimuth, double& elevation);
    Status (*setPosition)(Rotator& rotator, double azimuth, double elevation);
    Status (*turnTo)(Rotator& rotator, double bearing, double elevation,
                     const TurnSettings& settings, Way way, std::optional<double>& sent);
    Status (*stop)(Rotator& rotator);
};

// The module's one entry point.
inline constexpr char kModuleFile[] = "qth-rotator.so";
inline constexpr char kModuleEntry[] = "qth_rotator_module";
using ModuleEntryPoint = const ModuleCalls* (*)();

}  // namespace rotator
