// Standard input's lines computed a batch at a time, half of each batch on a second thread: the
// engine's extended-precision trigonometry, D:M:S texts and the WGS84 geodesic per line are what
// limit qthcalc, and its results and messages still go out in input order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "cli/console.h"
#include "cli/linesink.h"

namespace cli {

// Computes one line (at most kMaxLineBytes of it; length is the whole line's) into the sink;
// false when it reported the line. Called from two threads at once: it must not share state.
using LineJob = std::function<bool(std::string_view text, std::uint64_t length, LineSink& sink)>;

// Runs job over every line of standard input; true when every call returned true. A batch never
// waits for more input while it holds lines, and what is computed is written before qthcalc
// waits for input, so a script can feed one line and read its answer. fieldsPerLine (each at
// most an input line long) bounds how many lines a batch holds, and so the memory its results
// take. Throws ReadError and WriteError.
bool ForEachInputLine(Console& console, const LineJob& job, std::size_t fieldsPerLine);

}  // namespace cli
