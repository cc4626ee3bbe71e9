#include "cli/inputbatches.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/linereader.h"

namespace cli {

namespace {

// Up to this many lines are read before computing: large enough that starting a thread per batch
// costs nothing measurable, small enough that a failed write stops the run soon.
constexpr std::size_t kBatchLines = 4096;
// The two threads take the lines of a batch this many at a time, so that when the machine is
// busy and one thread waits for a core, the other does most of the batch.
constexpr std::size_t kShareLines = 256;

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

bool ForEachInputLine(Console& console, const LineJob& job) {
    LineReader reader(STDIN_FILENO, [&console] { console.Flush(); });
    std::string texts;
    std::vector<Line> lines;
    std::vector<Chunk> shares(kBatchLines / kShareLines);
    bool ok = true, more = true;
    while (more) {
        texts.clear();
        lines.clear();
        InputLine line;
        while (lines.size() < kBatchLines && (lines.empty() || reader.Buffered())) {
            if (!reader.Next(line)) {
                more = false;
                break;
            }
            lines.push_back({texts.size(), line.Text.size(), line.Length});
            texts.append(line.Text);
        }
        const std::size_t count = (lines.size() + kShareLines - 1) / kShareLines;
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            for (std::size_t i; (i = next++) < count;) {
                const Line* first = lines.data() + i * kShareLines;
                const Line* last = lines.data() + std::min(lines.size(), (i + 1) * kShareLines);
                shares[i].Compute(job, texts, first, last);
            }
        };
        if (count > 1) {
            std::jthread helper(work);
            work();
        } else {
            work();
        }
        for (std::size_t i = 0; i < count; ++i) ok = shares[i].WriteTo(console) && ok;
    }
    return ok;
}

}  // namespace cli
