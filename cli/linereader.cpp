#include "cli/linereader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/console.h"

namespace cli {

bool LineReader::Buffered() const {
    if (eof_) return true;
    for (std::size_t i = pos_; i < end_; ++i) {
        if (block_[i] == '\n' || block_[i] == '\r') return true;
    }
    return false;
}

bool LineReader::Fill() {
    pos_ = end_ = 0;
    if (beforeRead_ && !eof_) beforeRead_();
    while (!eof_) {
        const ssize_t n = read(fd_, block_, sizeof block_);
        if (n > 0) {
            end_ = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            eof_ = true;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd p{fd_, POLLIN, 0};  // a non-blocking input: wait instead of failing
            poll(&p, 1, -1);
        } else if (errno != EINTR) {
            throw ReadError(errno);
        }
    }
    return false;
}

bool LineReader::Next(InputLine& line) {
    if (afterCr_) {
        afterCr_ = false;
        if (pos_ == end_ && !Fill()) return false;
        if (block_[pos_] == '\n') ++pos_;
    }
    std::uint64_t length = 0;
    std::size_t kept = 0;
    for (;;) {
        if (pos_ == end_ && !Fill()) {
            if (length == 0) return false;
            line = {std::string_view(long_, kept), length};
            return true;
        }
        const char* start = block_ + pos_;
        const char* stop = block_ + end_;
        const char* p = start;
        while (p != stop && *p != '\n' && *p != '\r') ++p;
        const auto n = static_cast<std::size_t>(p - start);
        if (p != stop && length == 0) {
            // The usual case: the whole line lies in the block and is used in place.
            line = {std::string_view(start, std::min(n, kMaxLineBytes)), n};
        } else {
            const std::size_t take = std::min(n, kMaxLineBytes - kept);
            std::memcpy(long_ + kept, start, take);
            kept += take;
            length += n;
            line = {std::string_view(long_, kept), length};
        }
        pos_ += n;
        if (p == stop) continue;
        ++pos_;
        if (*p == '\r') {
            if (pos_ < end_) {
                if (block_[pos_] == '\n') ++pos_;
            } else {
                afterCr_ = true;
            }
        }
        return true;
    }
}

}  // namespace cli
