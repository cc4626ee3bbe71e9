// The seam to the run-time module qth-wgs84.so: GeographicLib's geodesic behind an abstract class
// that the module's entry point gives (see modules::LoadModule).
#pragma once

namespace qthber {

class Wgs84Module {
public:
    virtual ~Wgs84Module() = default;
    // GeographicLib's inverse problem on the WGS84 ellipsoid: degrees in, metres and degrees out.
    virtual void Inverse(double lat1, double lon1, double lat2, double lon2, double& metres,
                         double& azi1, double& azi2) const noexcept = 0;
};

inline constexpr char kWgs84ModuleFile[] = "qth-wgs84.so";
inline constexpr char kWgs84ModuleEntry[] = "qth_wgs84_module";

}  // namespace qthber
