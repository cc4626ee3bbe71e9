// The one reader of plain decimal numbers typed by users: "." is the separator whatever locale
// the calling program set, since locator texts and command lines are written the same everywhere.
#pragma once

#include <optional>
#include <string_view>

namespace qthber {

// The nearest extended value when the whole text is an optional sign, digits and at most one "."
// with at least one digit ("-0.25", "51", "+10.5", "5.", ".5"); none otherwise. No blanks,
// exponents, "inf" or "nan".
[[nodiscard]] std::optional<long double> ReadDecimalNumber(std::string_view text);

}  // namespace qthber
