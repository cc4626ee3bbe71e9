// qthcalc's failures and bounds: every read and write checked, lines read to a fixed length,
// messages in input order and safe for a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/cli/qthcalcrun.h"

namespace {

const std::string kJo62qm =
    "jo62qm\t288.1171\t122.7781\t305.6498\t13.3750\t52.5208\t13:22:30/52:31:15\n";
const std::string kEk57c = "EK57C\t408.5263\t184.2367\t3.9010\t9.3667\t50.3125\t9:22:0/50:18:45\n";

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

std::string WriteError(int error) {
    return "qthcalc: write error: " + std::string(std::strerror(error)) + "\n";
}

}  // namespace

TEST(QthcalcIo, AnOutputThatCannotBeWrittenStopsAtOnceWithStatus3) {
    const struct {
        Stdout out;
        int error;
    } cases[] = {
        {Stdout::DevFull, ENOSPC},
        {Stdout::Closed, EBADF},
        {Stdout::PipeWithoutReader, EPIPE},  // reader gone, SIGPIPE ignored
    };
    for (const auto& c : cases) {
        QthcalcSetup setup;
        setup.args = {"jo43vx", "-"};
        setup.input = Repeat("jo62qm\n", 100000);
        setup.out = c.out;
        setup.ignoreSigpipe = true;
        const QthcalcRun r = RunQthcalc(setup);
        EXPECT_EQ(r.status, 3) << c.error;
        EXPECT_EQ(r.err, WriteError(c.error));
        // At once: the first failed write ends the run, not the end of the input.
        EXPECT_LT(r.inputRead, r.inputSize / 2) << c.error;
    }
}

TEST(QthcalcIo, EveryKindOfOutputIsChecked) {
    for (const char* args :
         {"jo43vx jo62qm", "--help", "--version", "--locator 0 0", "--resolve jo43vx"}) {
        const QthcalcRun r = Qthcalc(std::string(args) + " >/dev/full");
        EXPECT_EQ(r.status, 3) << args;
        EXPECT_EQ(r.err, WriteError(ENOSPC)) << args;
    }
    // A message that cannot be written still ends in status 3, not 1.
    EXPECT_EQ(Qthcalc("jo43vx xx 2>/dev/full").status, 3);
}

TEST(QthcalcIo, AnInputThatCannotBeReadIsAnErrorNotTheEnd) {
    const struct {
        Stdin in;
        int error;
    } cases[] = {{Stdin::Directory, EISDIR}, {Stdin::Closed, EBADF}};
    for (const auto& c : cases) {
        QthcalcSetup setup;
        setup.args = {"jo43vx", "jo62qm", "-", "EK57C"};
        setup.in = c.in;
        const QthcalcRun r = RunQthcalc(setup);
        EXPECT_EQ(r.status, 3) << c.error;
        EXPECT_EQ(r.out, kJo62qm) << c.error;
        EXPECT_EQ(r.err, "qthcalc: read error: " + std::string(std::strerror(c.error)) + "\n");
    }
}

TEST(QthcalcIo, LinesEndInLfCrLfOrALoneCr) {
    const QthcalcRun r = Qthcalc("jo43vx -", "jo62qm\rEK57C\r\njo62qm\n\rEK57C\r");
    EXPECT_EQ(r.out, kJo62qm + kEk57c + kJo62qm + kEk57c);
    EXPECT_EQ(r.status, 1);  // the empty line between LF and CR
    EXPECT_NE(r.err.find("\"\" is not a position"), std::string::npos) << r.err;

    // A CR LF split by the 64 KiB read: the CR is the block's last byte, the LF the next's first.
    const std::string lines = "EK57C/3\n" + Repeat("jo62qm\n", 8200);
    const QthcalcRun split = Qthcalc("jo43vx -", "EK57C/3\r\n" + Repeat("jo62qm\r\n", 8200));
    EXPECT_EQ(split.err, "");
    EXPECT_EQ(split.status, 0);
    EXPECT_EQ(split.out, Qthcalc("jo43vx -", lines).out);
}

TEST(QthcalcIo, TextsAreReadToAFixedLengthAndNamedByTheirFirstBytes) {
    const std::string longest(255, 'A');
    const QthcalcRun r = Qthcalc("jo43vx - " + std::string(300, 'B'),
                                 longest + "\n" + std::string(256, 'C') + "\njo62qm\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kJo62qm);
    EXPECT_NE(r.err.find("\"" + longest + "\" is not a position"), std::string::npos);
    EXPECT_NE(r.err.find("of 256 bytes starting \"CCCCCCCC"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("of 300 bytes starting \"BBBBBBBB"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(std::string(100, 'B')), std::string::npos) << r.err;
}

TEST(QthcalcIo, AHugeLineWithoutLineEndTakesNoMoreMemoryThanAShortOne) {
    QthcalcSetup shortLine;
    shortLine.args = {"jo43vx", "-"};
    shortLine.input = "jo62qm";
    QthcalcSetup hugeLine = shortLine;
    hugeLine.input = "";
    hugeLine.zeroInput = 100'000'000;
    const QthcalcRun s = RunQthcalc(shortLine);
    const QthcalcRun h = RunQthcalc(hugeLine);
    EXPECT_EQ(h.status, 1);
    EXPECT_NE(h.err.find("of 100000000 bytes starting \"\\x00\\x00"), std::string::npos);
    EXPECT_LT(h.err.size(), 300u);
    EXPECT_LT(h.maxRssKb, s.maxRssKb + 1024) << "short line: " << s.maxRssKb << " KiB";
}

// Standard input's results are held a batch at a time: however many fields each line has, the
// batch takes no more memory than a plain run's.
TEST(QthcalcIo, ManyFieldsPerLineKeepMemoryBounded) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the peak is its own";
#endif
    QthcalcSetup plain;
    plain.args = {"jo43vx", "-"};
    plain.input = "jo62qm\n";
    plain.out = Stdout::DevNull;
    const long plainKb = RunQthcalc(plain).maxRssKb;
    const struct {
        const char* field;
        int fields;  // 32767 "dms," fill one argument, the most Linux passes
        int lines;
    } cases[] = {{"dms", 4000, 1024}, {"dms", 32767, 64}};
    for (const auto& c : cases) {
        std::string list = c.field;
        for (int i = 1; i < c.fields; ++i) list += std::string(",") + c.field;
        QthcalcSetup setup = plain;
        setup.args = {"--fields", list, "jo43vx", "-"};
        setup.input.clear();
        for (int i = 0; i < c.lines; ++i) setup.input += "jo62qm\n";
        const QthcalcRun r = RunQthcalc(setup);
        EXPECT_EQ(r.status, 0) << c.field << " x " << c.fields << "\n" << r.err;
        EXPECT_LT(r.maxRssKb, plainKb + 16 * 1024)
            << c.field << " x " << c.fields << ", " << c.lines << " lines; plain: " << plainKb
            << " KiB";
    }
}

TEST(QthcalcIo, MessagesAndResultsKeepInputOrderInOneFile) {
    QthcalcSetup setup;
    setup.args = {"jo43vx", "jo62qm", "xx", "-", "EK57C"};
    setup.input = "EK57C\nyy\njo62qm\n";
    setup.errIntoOut = true;
    const QthcalcRun r = RunQthcalc(setup);
    const auto invalid = [](const std::string& text) {
        return "qthcalc: \"" + text +
               "\" is not a position; use a locator like JO43VX, an old QRA "
               "locator like EK57C or EK57C/3, or coordinates +GG:MM:SS/+GG:MM:SS or "
               "+GG.GGG/+GG.GGG, or a callsign like VK2ABC\n";
    };
    EXPECT_EQ(r.out, kJo62qm + invalid("xx") + kEk57c + invalid("yy") + kJo62qm + kEk57c);
}

TEST(QthcalcIo, MessagesEscapeControlCharactersAndInvalidUtf8) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"a\x1B[2Jb", "a\\x1B[2Jb"},  // C0
        {"a\xC2\x9B"
         "2Jb",
         "a\\xC2\\x9B2Jb"},  // C1 CSI as UTF-8
        {"a\x9B"
         "2Jb",
         "a\\x9B2Jb"},               // C1 CSI raw
        {"\xC2\x85", "\\xC2\\x85"},  // NEL
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"\xC0\xAF", "\\xC0\\xAF"},                                    // overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                           // surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},                  // above U+10FFFF
        {"ab\xE2\x82", "ab\\xE2\\x82"},                                // cut short
        {"Z\xC3\xBCrich \xE2\x80\xA6", "Z\xC3\xBCrich \xE2\x80\xA6"},  // valid text stays
        {"\xC2\xA0", "\xC2\xA0"},  // U+00A0 is past the C1 block
    };
    for (const auto& c : cases) {
        QthcalcSetup setup;
        setup.args = {"jo43vx", c.text};
        const QthcalcRun r = RunQthcalc(setup);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("\"" + std::string(c.shown) + "\" is not"), std::string::npos)
            << r.err;
    }
}

TEST(QthcalcIo, ManyLinesKeepTheirOrderWithMessagesAmongThem) {
    // Enough lines for several batches, each split between two threads, with messages in both
    // halves of a batch.
    std::string input, expected;
    for (int i = 0; i < 20000; ++i) {
        if (i % 997 == 3) {
            input += "bad:" + std::to_string(i) + "\n";
            expected += "qthcalc: \"bad:" + std::to_string(i) +
                        "\" is not a position; use a locator like JO43VX, an old QRA locator like "
                        "EK57C or EK57C/3, or coordinates +GG:MM:SS/+GG:MM:SS or "
                        "+GG.GGG/+GG.GGG, or a callsign like VK2ABC\n";
        } else {
            input += i % 2 == 0 ? "jo62qm\n" : "EK57C\n";
            expected += i % 2 == 0 ? kJo62qm : kEk57c;
        }
    }
    QthcalcSetup setup;
    setup.args = {"jo43vx", "-"};
    setup.input = input;
    setup.errIntoOut = true;
    const QthcalcRun r = RunQthcalc(setup);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out == expected) << "output differs from input order";
}

namespace {

// `qthcalc jo43vx -` with its standard input and output on the pipes toChild and fromChild, under
// an address-space limit (0: none) and with thread stacks of 8 MiB.
pid_t StartOnPipes(int toChild[2], int fromChild[2], rlim_t addressSpace = 0) {
    const pid_t pid = fork();
    if (pid == 0) {
        const rlimit stack{8 << 20, 8 << 20};  // a thread's stack is taken at this size
        setrlimit(RLIMIT_STACK, &stack);
        const rlimit space{addressSpace, addressSpace};
        if (addressSpace > 0) setrlimit(RLIMIT_AS, &space);
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        execl(QthcalcPath().c_str(), "qthcalc", "jo43vx", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    return pid;
}

}  // namespace

TEST(QthcalcIo, AScriptCanFeedOneLineAndReadItsAnswer) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t pid = StartOnPipes(toChild, fromChild);
    std::string answer;
    for (const std::string& target : {std::string("jo62qm\n"), std::string("EK57C\n")}) {
        ASSERT_EQ(write(toChild[1], target.data(), target.size()),
                  static_cast<ssize_t>(target.size()));
        // qthcalc still has its input open: the answer must come without the end of input.
        answer.clear();
        while (answer.empty() || answer.back() != '\n') {
            pollfd p{fromChild[0], POLLIN, 0};
            ASSERT_EQ(poll(&p, 1, 20000), 1) << "no answer to " << target;
            char buf[256];
            const ssize_t n = read(fromChild[0], buf, sizeof buf);
            ASSERT_GT(n, 0);
            answer.append(buf, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(answer, target == "jo62qm\n" ? kJo62qm : kEk57c);
    }
    close(toChild[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fromChild[0]);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A reader that set its pipe non-blocking (as event-loop programs do) and is slow to read: qthcalc
// waits for room instead of stopping with "Resource temporarily unavailable" and losing lines.
TEST(QthcalcIo, ANonBlockingOutputWaitsForItsReader) {
    const std::string input =
        testing::TempDir() + "qthcalc_nonblocking_" + std::to_string(getpid());
    { std::ofstream(input) << Repeat("jo62qm\n", 20000); }
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        dup2(in, 0);
        dup2(ends[1], 1);
        execl(QthcalcPath().c_str(), "qthcalc", "jo43vx", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    // Read nothing until the pipe is full (qthcalc then meets a full pipe) or qthcalc has ended.
    const int capacity = fcntl(ends[0], F_GETPIPE_SZ);
    int status = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int queued = 0; !ended && queued < capacity;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the pipe never filled";
        ended = waitpid(pid, &status, WNOHANG) == pid;
        ASSERT_EQ(ioctl(ends[0], FIONREAD, &queued), 0);
        poll(nullptr, 0, 1);
    }
    std::string out;
    char buf[1 << 16];
    for (ssize_t n; (n = read(ends[0], buf, sizeof buf)) > 0;) out.append(buf, n);
    close(ends[0]);
    if (!ended) waitpid(pid, &status, 0);
    std::remove(input.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(out == Repeat(kJo62qm, 20000)) << "lines written: " << out.size() / kJo62qm.size();
}

// Where no second thread can be had (a limit on tasks or on address space), standard input is
// computed on the one thread there is instead of ending in std::terminate.
TEST(QthcalcIo, WithoutASecondThreadTheLinesAreStillComputed) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves address space of its own";
#endif
    const auto readAll = [](int fd) {
        std::string out;
        char buf[1 << 16];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
        close(fd);
        return out;
    };
    // The address space qthcalc takes with one line computed and the next awaited.
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid_t pid = StartOnPipes(toChild, fromChild);
    ASSERT_EQ(write(toChild[1], "jo62qm\n", 7), 7);
    char answer[sizeof "jo62qm"];
    ASSERT_EQ(read(fromChild[0], answer, sizeof answer - 1), 6);
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long vmKb = 0;
    for (std::string key; status >> key;)
        if (key == "VmSize:") status >> vmKb;
    close(toChild[1]);
    readAll(fromChild[0]);
    waitpid(pid, nullptr, 0);
    ASSERT_GT(vmKb, 0);

    // 4 MiB more: room for the batches, none for a second thread's 8 MiB stack.
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid = StartOnPipes(toChild, fromChild, static_cast<rlim_t>(vmKb + 4096) * 1024);
    const std::string input = Repeat("jo62qm\n", 5000);
    ASSERT_EQ(write(toChild[1], input.data(), input.size()), static_cast<ssize_t>(input.size()))
        << std::strerror(errno);
    close(toChild[1]);
    const std::string out = readAll(fromChild[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    EXPECT_TRUE(WIFEXITED(wstatus)) << "signal " << WTERMSIG(wstatus);
    EXPECT_EQ(WEXITSTATUS(wstatus), 0);
    EXPECT_TRUE(out == Repeat(kJo62qm, 5000)) << "lines written: " << out.size() / kJo62qm.size();
}
