// The strip's pointer readout, "Zeiger 123.4° 567.8 km": the bearing and distance from home to
// the point under the pointer. Made where the pointer is handled (pointerinput.cpp); the strip
// sizes its column by the longest one.
#pragma once

#include <QString>

#include "engine/geotypes.h"

QString PointerReadout(const qthber::PathResult& path);
