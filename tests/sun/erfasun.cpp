#include "tests/sun/erfasun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace erfasun {

void SubSolar(std::int64_t unixSeconds, double& lonDeg, double& latDeg) {
    const double ut1 = 2440587.5, ut2 = static_cast<double>(unixSeconds) / 86400.0;
    // TT - UT1 was 69.2 s in the 2020s; the sun moves 0.0008 degrees in that time.
    const double tt2 = ut2 + 69.2 / 86400.0;
    double pvh[2][3], pvb[2][3];
    eraEpv00(ut1, tt2, pvh, pvb);
    // The sun seen from the Earth (heliocentric, so no light time), with the annual aberration
    // (20"): shifted towards the Earth's velocity.
    double s[3];
    const double c = 173.1446326846693;  // AU per day
    for (int i = 0; i < 3; ++i) s[i] = -pvh[0][i];
    const double dist = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    for (int i = 0; i < 3; ++i) s[i] += pvh[1][i] * dist / c;
    double rnpb[3][3], t[3];
    eraPnm06a(ut1, tt2, rnpb);
    eraRxp(rnpb, s, t);
    double ra = 0, dec = 0;
    eraC2s(t, &ra, &dec);
    const double gast = eraGst06a(ut1, ut2, ut1, tt2);
    double lon = eraAnpm(ra - gast);
    lonDeg = lon * (180.0 / ERFA_DPI);
    latDeg = dec * (180.0 / ERFA_DPI);
}

double AltitudeDeg(std::int64_t unixSeconds, double lonDeg, double latDeg) {
    double sl = 0, sb = 0;
    SubSolar(unixSeconds, sl, sb);
    const double phi = latDeg * (ERFA_DPI / 180.0), dec = sb * (ERFA_DPI / 180.0),
                 h = (lonDeg - sl) * (ERFA_DPI / 180.0);
    return std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h)) *
           (180.0 / ERFA_DPI);
}

}  // namespace erfasun
