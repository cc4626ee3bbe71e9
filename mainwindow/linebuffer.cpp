#include "mainwindow/linebuffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

#include <cerrno>

#include "toolkit/messages.h"
#include "toolkit/savefile.h"
#include "toolkit/toolkiterror.h"

namespace {

constexpr char kCrLf[] = "\r\n";

// Each CR not followed by LF and each LF not preceded by CR becomes CR LF.
std::string WithCrLf(const QByteArray& bytes) {
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            text += kCrLf;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            text += kCrLf;
        } else {
            text.push_back(c);
        }
    }
    return text;
}

}  // namespace

LineBuffer::LineBuffer() : text_("Memo1\r\n") {}

void LineBuffer::LoadFromFile(const QString& name) {
    // The home file is a line or two; anything else under its name (a FIFO, which would block
    // the start for good, a device such as /dev/zero, which never ends, a directory, a huge file)
    // is refused as unreadable. O_NONBLOCK lets the open itself return at once on a FIFO, and the
    // type is checked on the opened file, so nothing can be swapped in between.
    constexpr qsizetype kMaxBytes = qsizetype{1} << 20;
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw CannotOpenError(name);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxBytes) {
        ::close(fd);
        throw CannotOpenError(name);
    }
    // One byte more than allowed tells a file that grew since fstat.
    QByteArray bytes(kMaxBytes + 1, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < bytes.size()) {
        const ssize_t got =
            ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            throw ToolkitError(kStreamReadError);
        }
        if (got == 0) break;
        size += got;
    }
    ::close(fd);
    if (size > kMaxBytes) throw CannotOpenError(name);
    bytes.truncate(size);
    text_ = WithCrLf(bytes);
}

std::string LineBuffer::Line0() const { return text_.substr(0, text_.find(kCrLf)); }

void LineBuffer::ReplaceLine0(const std::string& line) {
    const std::size_t end = text_.find(kCrLf);
    text_.replace(0, end == std::string::npos ? text_.size() : end, line);
}

void LineBuffer::SaveToFile(const QString& name) const {
    // The old file stays in place until the new one is complete: rotator software may read
    // "qth.dat" at any moment, and a failed write must not cost the user the home locator.
    SaveFileAtomically(name, QByteArrayView(text_.data(), qsizetype(text_.size())));
}
