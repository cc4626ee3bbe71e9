#include "callsign/boundedfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace callsign {

// Opened without blocking, so a FIFO in the file's place is refused instead of waited on; read
// to one byte past the cap, so a file that grows is still bounded.
FileRead ReadBoundedFile(const std::string& path, std::size_t maxBytes, std::string& text,
                         std::string& error, struct stat& info) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
    }
    FileRead result = FileRead::Ok;
    if (fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        result = FileRead::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        result = FileRead::Unreadable;
    } else {
        // Room for what the file says it holds and one byte more; grown while it grows.
        const auto announced = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
        text.resize(std::min(announced, maxBytes) + 1);
        std::size_t size = 0;
        for (;;) {
            if (size == text.size()) {
                if (size > maxBytes) break;
                text.resize(std::min(2 * size, maxBytes + 1));
            }
            const ssize_t n = read(fd, text.data() + size, text.size() - size);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                result = FileRead::Unreadable;
                break;
            }
            if (n == 0) break;
            size += static_cast<std::size_t>(n);
        }
        text.resize(size);
        if (result == FileRead::Ok && size > maxBytes) result = FileRead::TooLarge;
    }
    close(fd);
    return result;
}

}  // namespace callsign
