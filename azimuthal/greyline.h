// The night side and the twilight bands on the beam map. Each band (the sun below 0, -6 and -18
// degrees) is a cap of the sphere round the anti-solar point; its rim is projected as an outline
// and filled, so the cost is that of a few polygons, not of every pixel.
#pragma once

#include <QPainterPath>
#include <array>

#include "azimuthal/projection.h"
#include "sun/sunposition.h"
#include "sun/terminator.h"

namespace azimuthal {

// The outlines in device units for a disc of that centre and radius (the rim of the disc is part
// of a band that reaches home's antipode).
std::array<QPainterPath, sun::kShadeAltitudesDeg.size()> GreylineBands(
    const Projection& projection, const sun::SubSolarPoint& sun, QPointF centre, double radius);

}  // namespace azimuthal
