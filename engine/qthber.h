// The locator and coordinate engine in one include. No state, no user interface, no Qt.
#pragma once

#include "formatfixed.h"
#include "geotext.h"
#include "geotypes.h"
#include "maidenhead.h"
#include "qra.h"
#include "resolve.h"
#include "trig.h"
