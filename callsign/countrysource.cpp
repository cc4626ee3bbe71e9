#include "callsign/countrysource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "callsign/countryfile.h"

namespace callsign {
namespace {

constexpr char kPackagedFile[] = "/usr/share/hamradio-files/cty.dat";

enum class ReadResult { Ok, Missing, Unreadable, TooLarge };

// A regular file of at most maxBytes. Opened without blocking, so a FIFO in its place is refused
// instead of waited on; read to one byte past the cap, so a file that grows is still bounded.
ReadResult ReadBounded(const std::string& path, std::size_t maxBytes, std::string& text,
                       std::string& error, struct stat& info) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    }
    ReadResult result = ReadResult::Ok;
    if (fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        result = ReadResult::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        result = ReadResult::Unreadable;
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
                result = ReadResult::Unreadable;
                break;
            }
            if (n == 0) break;
            size += static_cast<std::size_t>(n);
        }
        text.resize(size);
        if (result == ReadResult::Ok && size > maxBytes) {
            error = "larger than " + std::to_string(maxBytes / 1024 / 1024) + " MiB";
            result = ReadResult::TooLarge;
        }
    }
    close(fd);
    return result;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<std::string> DefaultCountryFilePaths() {
    std::vector<std::string> paths;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config != nullptr && config[0] == '/') {
        paths.push_back(std::string(config) + "/qth/cty.dat");
    } else if (home != nullptr && home[0] == '/') {
        paths.push_back(std::string(home) + "/.config/qth/cty.dat");
    }
    paths.emplace_back(kPackagedFile);
    return paths;
}

LoadedCountryFile LoadCountryFile(const std::string& path) {
    LoadedCountryFile file;
    file.Path = path;
    std::string text;
    struct stat info {};
    switch (ReadBounded(path, kMaxCountryFileBytes, text, file.Detail, info)) {
        case ReadResult::Missing: file.Fault = LoadFault::Missing; return file;
        case ReadResult::Unreadable: file.Fault = LoadFault::Unreadable; return file;
        case ReadResult::TooLarge: file.Fault = LoadFault::TooLarge; return file;
        case ReadResult::Ok: break;
    }
    auto data = std::make_shared<CountryData>();
    ParseFault fault;
    if (!ParseCountryFile(text, *data, fault)) {
        file.Fault = LoadFault::Malformed;
        file.Detail = "line " + std::to_string(fault.Line) + ": " + fault.What;
        return file;
    }
    char date[16];
    struct tm tm {};
    gmtime_r(&info.st_mtime, &tm);
    std::strftime(date, sizeof date, "%Y-%m-%d", &tm);
    file.FileDate = date;
    std::string csv, csvError;
    struct stat csvInfo {};
    if (ReadBounded(Folder(path) + "cty.csv", kMaxCountryFileBytes, csv, csvError, csvInfo) ==
        ReadResult::Ok) {
        ReadDxccNumbers(csv, *data);
    }
    file.Data = std::move(data);
    return file;
}

LoadedCountryFile LoadFirstCountryFile(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        LoadedCountryFile file = LoadCountryFile(path);
        if (file.Fault != LoadFault::Missing) return file;
    }
    LoadedCountryFile none;
    none.Fault = LoadFault::Missing;
    none.Searched = paths;
    return none;
}

std::string FaultText(const LoadedCountryFile& file) {
    switch (file.Fault) {
        case LoadFault::None: return {};
        case LoadFault::Missing: {
            std::string places;
            for (const std::string& p : file.Searched) places += (places.empty() ? "" : ", ") + p;
            if (places.empty()) places = file.Path;
            return "no country file (looked for " + places + ")";
        }
        default: return file.Path + ": " + file.Detail;
    }
}

std::string VersionText(const LoadedCountryFile& file) {
    if (!file.Data) return {};
    if (!file.Data->Version.empty()) return file.Data->Version;
    return "dated " + file.FileDate;
}

CountryFileSource& CountryFileSource::Shared() {
    static CountryFileSource source;
    return source;
}

void CountryFileSource::SetPaths(std::vector<std::string> paths) {
    const std::lock_guard lock(mutex_);
    if (pathsSet_) return;
    paths_ = std::move(paths);
    pathsSet_ = true;
}

const LoadedCountryFile& CountryFileSource::Get() {
    std::call_once(once_, [this] {
        const std::lock_guard lock(mutex_);
        file_ = LoadFirstCountryFile(pathsSet_ ? paths_ : DefaultCountryFilePaths());
        pathsSet_ = true;
    });
    return file_;
}

}  // namespace callsign
