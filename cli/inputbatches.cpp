#include "cli/inputbatches.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/linereader.h"

namespace cli {

namespace {

// Up to this many lines are read before computing: large enough that starting a thread per batch
// costs nothing measurable, small enough that a failed write stops the run soon.
constexpr std::size_t kBatchLines = 4096;
// A batch's results are held until it is written: at most this many fields of them, whatever the
// field list, so that memory stays bounded (a field is at most an input text, 255 bytes).
constexpr std::size_t kBatchFields = 32768;
// The two threads take the lines of a batch in this many shares, so that when the machine is
// busy and one thread waits for a core, the other does most of the batch.
constexpr std::size_t kShares = 16;

struct Line {
    std::size_t offset;  // in the batch's text
    std::size_t size;
    std::uint64_t length;
};

// The results of some lines, with each message remembered at its place among them. Aligned so
// that the two threads never write to one cache line.
class alignas(128) Chunk : public LineSink {
public:
    std::string& Out() override { return text_; }
    void Message(std::string_view line) override {
        messages_.emplace_back(text_.size(), std::string(line));
    }
    void Compute(const LineJob& job, const std::string& texts, const Line* first,
                 const Line* last) {
        text_.clear();
        messages_.clear();
        ok_ = true;
        for (const Line* l = first; l != last; ++l) {
            if (!job(std::string_view(texts).substr(l->offset, l->size), l->length, *this)) {
                ok_ = false;
            }
        }
    }
    bool WriteTo(Console& console) const {
        std::size_t written = 0;
        for (const auto& [at, message] : messages_) {
            console.Out().append(text_, written, at - written);
            console.Message(message);
            written = at;
        }
        console.Out().append(text_, written);
        console.LineDone();
        return ok_;
    }

private:
    std::string text_;
    std::vector<std::pair<std::size_t, std::string>> messages_;
    bool ok_ = true;
};

}  // namespace

bool ForEachInputLine(Console& console, const LineJob& job, std::size_t fieldsPerLine) {
    LineReader reader(STDIN_FILENO, [&console] { console.Flush(); });
    const std::size_t batchLines = std::clamp<std::size_t>(
        kBatchFields / std::max<std::size_t>(fieldsPerLine, 1), 1, kBatchLines);
    const std::size_t shareLines = (batchLines + kShares - 1) / kShares;
    std::string texts;
    std::vector<Line> lines;
    std::vector<Chunk> shares(kShares);
    bool ok = true, more = true;
    while (more) {
        texts.clear();
        lines.clear();
        InputLine line;
        while (lines.size() < batchLines && (lines.empty() || reader.Buffered())) {
            if (!reader.Next(line)) {
                more = false;
                break;
            }
            lines.push_back({texts.size(), line.Text.size(), line.Length});
            texts.append(line.Text);
        }
        const std::size_t count = (lines.size() + shareLines - 1) / shareLines;
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            for (std::size_t i; (i = next++) < count;) {
                const Line* first = lines.data() + i * shareLines;
                const Line* last = lines.data() + std::min(lines.size(), (i + 1) * shareLines);
                shares[i].Compute(job, texts, first, last);
            }
        };
        if (count > 1) {
            std::optional<std::jthread> helper;
            try {
                helper.emplace(work);
            } catch (const std::system_error&) {
                // No second thread to be had (a limit on tasks or memory): this one does it all.
            }
            work();
        } else {
            work();
        }
        for (std::size_t i = 0; i < count; ++i) ok = shares[i].WriteTo(console) && ok;
    }
    return ok;
}

}  // namespace cli
