// The strip's line of sunrise and sunset (UTC) at home and at the target.
#pragma once

#include <QString>

#include "sun/sunevents.h"

// "Sonne (UTC) Home ↑07:38 ↓15:00  Ziel ↑18:41 ↓09:06"; "Polartag" or "Polarnacht" for a place
// whose sun does not cross the horizon that date, "--:--" for an event that falls in the next
// or the previous date.
QString SunTimesText(const sun::SunDay& home, const sun::SunDay& target);
