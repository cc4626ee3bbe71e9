/*
 * Starts a program with chosen standard streams, waits for it, and gathers its exit status,
 * output, peak memory and how far it read its input. RunQthcalc does the work; Qthcalc only puts
 * /bin/sh in front of it. The parent opens the descriptors and builds the argument list before the
 * fork, so the child just rearranges descriptors and calls execv. Captured output goes to files,
 * not pipes, so the child cannot block on a full pipe while the parent waits.
 */
#include "tests/cli/qthcalcrun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Aborts on failure because RunQthcalc takes a negative descriptor as a stream to be closed on
// purpose.
int OpenOrDie(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return fd;
}

}  // namespace

std::string QthcalcPath() {
    const char* other = std::getenv("QTHCALC_UNDER_TEST");
    return other != nullptr ? other : QTHCALC_PATH;
}

QthcalcRun RunQthcalc(const QthcalcSetup& setup) {
    // ctest runs each test as its own process, in parallel: the files need their own names.
    const std::string stem = testing::TempDir() + "qthcalc_" + std::to_string(getpid());
    const std::string inPath = stem + "_in", outPath = stem + "_out", errPath = stem + "_err";
    { std::ofstream(inPath, std::ios::binary | std::ios::trunc) << setup.input; }
    // Growing the file this way adds NUL bytes without writing them; text from setup.input would
    // stay at its start.
    if (setup.zeroInput && truncate(inPath.c_str(), *setup.zeroInput) != 0) std::abort();

    int in = -1;
    if (setup.in == Stdin::File) in = OpenOrDie(inPath, O_RDONLY);
    if (setup.in == Stdin::Directory) in = OpenOrDie(testing::TempDir(), O_RDONLY | O_DIRECTORY);
    int out = -1;
    switch (setup.out) {
        case Stdout::File: out = OpenOrDie(outPath, O_WRONLY | O_CREAT | O_TRUNC); break;
        case Stdout::DevFull: out = OpenOrDie("/dev/full", O_WRONLY); break;
        case Stdout::DevNull: out = OpenOrDie("/dev/null", O_WRONLY); break;
        case Stdout::Closed: break;
        case Stdout::PipeWithoutReader: {
            int ends[2];
            if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
            // With the read end gone before the fork, a write raises SIGPIPE, or fails with EPIPE
            // if that is ignored.
            close(ends[0]);
            out = ends[1];
            break;
        }
    }
    const int err = OpenOrDie(errPath, O_WRONLY | O_CREAT | O_TRUNC);

    std::vector<std::string> args = setup.args;
    args.insert(args.begin(), setup.program.empty() ? QthcalcPath() : setup.program);
    std::vector<char*> argv;
    // The pointers refer into args, which must not change until execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // An ignored signal stays ignored across execv, so both cases are set explicitly instead
        // of inheriting the test runner's.
        signal(SIGPIPE, setup.ignoreSigpipe ? SIG_IGN : SIG_DFL);
        // dup2 clears close-on-exec on the copies; a missing stream is closed outright.
        if (in >= 0)
            dup2(in, 0);
        else
            close(0);
        if (out >= 0)
            dup2(out, 1);
        else
            close(1);
        // Duplicating out shares one file offset, so the two streams append to each other instead
        // of overwriting.
        dup2(setup.errIntoOut && out >= 0 ? out : err, 2);
        execv(argv[0], argv.data());
        // Reached only if execv failed; _exit skips the exit handlers and buffers copied from the
        // test process.
        _exit(127);
    }
    int wstatus = 0;
    rusage usage{};
    wait4(pid, &wstatus, 0, &usage);

    QthcalcRun run;
    // A death by SIGPIPE, signal 13, gives 141.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    run.maxRssKb = usage.ru_maxrss;
    if (in >= 0 && setup.in == Stdin::File) {
        run.inputRead = lseek(in, 0, SEEK_CUR);  // the offset is shared with the child's copy
        // Moves the offset, so it has to come after the position was read.
        run.inputSize = lseek(in, 0, SEEK_END);
    }
    for (int fd : {in, out, err}) {
        if (fd >= 0) close(fd);
    }
    if (setup.out == Stdout::File) run.out = ReadAll(outPath);
    if (!setup.errIntoOut) run.err = ReadAll(errPath);
    for (const std::string& path : {inPath, outPath, errPath}) std::remove(path.c_str());
    return run;
}

QthcalcRun Qthcalc(const std::string& shellArgs, const std::string& input) {
    QthcalcSetup setup;
    // The shell replaces itself with qthcalc (exec): statuses and streams are qthcalc's own.
    setup.program = "/bin/sh";
    // The word after the script becomes $0, so the path needs no quoting, while shellArgs is
    // parsed as shell text.
    setup.args = {"-c", "exec \"$0\" " + shellArgs, QthcalcPath()};
    setup.input = input;
    return RunQthcalc(setup);
}
