// The error box's text in the user's language: the translation of the error's template, with
// its part kept. Without a translation (German, the C locale) the designed German text.
#pragma once

#include <QString>

#include "toolkit/toolkiterror.h"

QString ErrorText(const ToolkitError& error);
