// The old QRA locator: EK57C (region 2) or EK57C/1 .. EK57C/4.
#pragma once

#include <string_view>

namespace qthber {

bool IsQraLocator(std::string_view text);

// Centre of the cell the final letter names. Only for texts IsQraLocator accepted.
void QraToPosition(std::string_view text, long double& lon, long double& lat);

}  // namespace qthber
