// The seam between the program and the module qth-rotator.so, which holds rotator.cpp and Hamlib:
// the module's one entry point gives a RotatorModule, an abstract class that makes Hamlib's
// rotators and lists its models. The program's side (rotatorloader.cpp) loads it on the first
// MakeRotator or ListModels, so Hamlib and the libraries it pulls in cost nothing before.
#pragma once

#include <memory>
#include <vector>

#include "rotator/rotator.h"

namespace rotator {

class RotatorModule {
public:
    virtual ~RotatorModule() = default;
    [[nodiscard]] virtual std::unique_ptr<Rotator> NewRotator() const = 0;
    [[nodiscard]] virtual std::vector<RotatorModel> Models() const = 0;
};

// Raised with every change of rotator.h or of this class: a module of another build is refused.
inline constexpr int kModuleInterface = 2;

// The module's one entry point: its RotatorModule, or null when `moduleInterface` is not the one
// it was built with.
inline constexpr char kModuleFile[] = "qth-rotator.so";
inline constexpr char kModuleEntry[] = "qth_rotator_module";
using ModuleEntryPoint = const RotatorModule* (*)(int moduleInterface);

// Inside the module (rotator.cpp): Hamlib's rotator and models.
std::unique_ptr<Rotator> NewHamlibRotator();
std::vector<RotatorModel> HamlibModels();

}  // namespace rotator
