// The strip's line of the moon's azimuth and elevation at home and at the target.
#pragma once

#include <QString>

#include "engine/geotypes.h"
#include "sky/skyposition.h"

// "Mond Home 172.1°/44.0° Ziel 89.0°/2.4°" for the moon at `moon`, seen from both places.
QString MoonFiguresText(const sky::GeocentricPlace& moon, const qthber::GeoPosition& home,
                        const qthber::GeoPosition& target);
