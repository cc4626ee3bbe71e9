// qthcalc's standard output and error, written with plain write(2) so that every failure is seen.
// Results gather in one large buffer; a message goes out at once, and when both streams end in
// the same file (2>&1, one terminal, one pipe) the results before it go out first.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/linesink.h"

namespace cli {

// A failed read or write; what() is the whole stderr line, "qthcalc: write error: <reason>".
class IoError : public std::runtime_error {
public:
    IoError(const char* action, int error);
};
class ReadError : public IoError {
public:
    explicit ReadError(int error) : IoError("read", error) {}
};
class WriteError : public IoError {
public:
    explicit WriteError(int error) : IoError("write", error) {}
};

class Console : public LineSink {
public:
    Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Results are appended here; LineDone() after each line writes the buffer once it is large.
    std::string& Out() override { return out_; }
    void LineDone() {
        if (out_.size() >= kFlushAt) Flush();
    }
    // One line on standard error (the newline is added), after the results so far if they share
    // a file.
    void Message(std::string_view line) override;
    // Writes the results so far.
    void Flush();
    // Writes what is left and closes standard output, so a failure on close is reported too.
    void Finish();

private:
    static constexpr std::size_t kFlushAt = 1 << 16;

    std::string out_;
    int shared_ = -1;  // whether standard output and error are one file; -1 not yet asked
};

}  // namespace cli
