// Lines of standard input for qthcalc, read in large blocks with bounded memory: a line ends at
// LF, CR LF or a lone CR, and only its first kMaxLineBytes are kept however long it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace cli {

inline constexpr std::size_t kMaxLineBytes = 255;

struct InputLine {
    std::string_view Text;  // at most kMaxLineBytes; valid until the next call
    std::uint64_t Length;   // the whole line's length in bytes, without its line end
};

class LineReader {
public:
    // beforeRead runs before every read that may wait for input.
    explicit LineReader(int fd, std::function<void()> beforeRead = {})
        : fd_(fd), beforeRead_(std::move(beforeRead)) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, or false at the end of the input. A last line without a line end counts; an
    // empty input or a final line end gives no empty line after it. Throws ReadError.
    bool Next(InputLine& line);

    // True when Next returns without reading: a line end lies in what was read, or the input ended.
    bool Buffered() const;

private:
    bool Fill();  // false at the end of the input

    int fd_;
    std::function<void()> beforeRead_;
    char block_[1 << 16];
    std::size_t pos_ = 0, end_ = 0;
    bool eof_ = false;
    bool afterCr_ = false;      // the previous line ended in CR: an LF right after it belongs to it
    char long_[kMaxLineBytes];  // the kept part of a line spread over two blocks
};

}  // namespace cli
