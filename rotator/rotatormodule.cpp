// The entry point of qth-rotator.so: Hamlib's rotators behind the module's abstract class.
#include "rotator/rotatormodule.h"

namespace rotator {
namespace {

class HamlibModule final : public RotatorModule {
public:
    std::unique_ptr<Rotator> NewRotator() const override { return NewHamlibRotator(); }
    std::vector<RotatorModel> Models() const override { return HamlibModels(); }
};

}  // namespace
}  // namespace rotator

extern "C" __attribute__((visibility("default"))) const rotator::RotatorModule* qth_rotator_module(
    int moduleInterface) {
    static const rotator::HamlibModule module;
    return moduleInterface == rotator::kModuleInterface ? &module : nullptr;
}
