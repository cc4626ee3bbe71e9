// Texts from the command line or standard input made safe to show on a terminal: qthcalc's and
// qth's messages name them. Free of Qt, so that both programs share it.
#pragma once

#include <string>
#include <string_view>

namespace terminaltext {

// The text with whatever could drive or garble a terminal written as \xNN per byte: C0 and C1
// control characters (C1 raw or as UTF-8), DEL, bytes that are not valid UTF-8, and the
// backslash itself, so that the escapes read one way only.
std::string EscapedText(std::string_view text);

// The text in double quotes, escaped as above; the quote is escaped too.
std::string QuotedText(std::string_view text);

}  // namespace terminaltext
