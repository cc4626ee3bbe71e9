// Where the computation of one line puts its result or its message: the console directly, or a
// batch that is written out later in input order.
#pragma once

#include <string>
#include <string_view>

namespace cli {

class LineSink {
public:
    virtual ~LineSink() = default;
    // Results are appended here.
    virtual std::string& Out() = 0;
    // One stderr line (the newline is added), in order with the results around it.
    virtual void Message(std::string_view line) = 0;
};

}  // namespace cli
