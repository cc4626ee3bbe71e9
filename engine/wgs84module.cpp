// The run-time module qth-wgs84.so: GeographicLib's geodesic behind one C entry point, so that
// the programs load GeographicLib (and its C++ runtime) only when a WGS84 figure is asked for.
#include <GeographicLib/Geodesic.hpp>

extern "C" __attribute__((visibility("default"))) void qth_wgs84_inverse(double lat1, double lon1,
                                                                         double lat2, double lon2,
                                                                         double* metres,
                                                                         double* azi1,
                                                                         double* azi2) noexcept {
    // WGS84() is built once, on the first call, thread-safely.
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, *metres, *azi1, *azi2);
}
