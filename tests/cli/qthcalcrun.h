// Runs the real qthcalc binary with chosen standard streams: a file, /dev/full, a closed
// descriptor, a pipe nobody reads, or standard error into the same file as standard output.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

enum class Stdin { File, Directory, Closed };
enum class Stdout { File, DevFull, DevNull, Closed, PipeWithoutReader };

struct QthcalcSetup {
    std::string program;               // empty: the qthcalc under test
    std::vector<std::string> args;     // after the program name, passed as they are (no shell)
    std::string input{};               // standard input, from a file
    std::optional<off_t> zeroInput{};  // instead: a sparse file of this many NUL bytes
    Stdin in = Stdin::File;
    Stdout out = Stdout::File;
    bool errIntoOut = false;     // 2>&1
    bool ignoreSigpipe = false;  // as a shell started with trap '' PIPE
};

struct QthcalcRun {
    std::string out;  // with errIntoOut, both streams in order
    std::string err;
    int status = -1;  // exit status, or 128 + signal
    long maxRssKb = 0;
    off_t inputRead = 0;  // how far qthcalc read its input file
    off_t inputSize = 0;
};

QthcalcRun RunQthcalc(const QthcalcSetup& setup);

// The binary under test: QTHCALC_UNDER_TEST if set (e.g. an older build), else this build's.
std::string QthcalcPath();

// The old form: an argument string through /bin/sh (for quoting tricks), standard input text.
QthcalcRun Qthcalc(const std::string& shellArgs, const std::string& input = "");
