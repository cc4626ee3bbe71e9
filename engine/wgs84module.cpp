// The run-time module qth-wgs84.so: GeographicLib's geodesic behind the module's abstract class, so
// that the programs load GeographicLib (and its C++ runtime) only when a WGS84 figure is asked for.
#include <GeographicLib/Geodesic.hpp>

#include "engine/wgs84module.h"

namespace {

class GeographicLibWgs84 final : public qthber::Wgs84Module {
public:
    void Inverse(double lat1, double lon1, double lat2, double lon2, double& metres, double& azi1,
                 double& azi2) const noexcept override {
        // WGS84() is built once, on the first call, thread-safely.
        GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres, azi1, azi2);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const qthber::Wgs84Module* qth_wgs84_module() {
    static const GeographicLibWgs84 module;
    return &module;
}
