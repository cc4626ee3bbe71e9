#include "cli/console.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

// Writes everything or throws; a full disk shows up as a short write followed by ENOSPC.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A non-blocking output (set by whoever reads it): wait for room, as for input.
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, -1);
                continue;
            }
            throw WriteError(errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

bool SameFile(int a, int b) {
    struct stat sa, sb;
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

IoError::IoError(const char* action, int error)
    : std::runtime_error(std::string("qthcalc: ") + action + " error: " + std::strerror(error)) {}

Console::Console() { out_.reserve(kFlushAt + 4096); }

void Console::Flush() {
    WriteAll(STDOUT_FILENO, out_.data(), out_.size());
    out_.clear();
}

void Console::Message(std::string_view line) {
    // Asked at the first message, not at every start: most runs write none.
    if (shared_ < 0) shared_ = SameFile(STDOUT_FILENO, STDERR_FILENO) ? 1 : 0;
    if (shared_ == 1) Flush();
    std::string text(line);
    text += '\n';
    WriteAll(STDERR_FILENO, text.data(), text.size());
}

void Console::Finish() {
    Flush();
    // EBADF: standard output was closed and nothing was written to it, which is no failure.
    if (close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) {
        throw WriteError(errno);
    }
}

}  // namespace cli
