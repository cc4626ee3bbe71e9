#include "callsign/countrysource.h"

#include <cstdlib>
#include <ctime>

#include "callsign/boundedfile.h"
#include "callsign/countryfile.h"

namespace callsign {
namespace {

constexpr char kPackagedFile[] = "/usr/share/hamradio-files/cty.dat";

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
    switch (ReadBoundedFile(path, kMaxCountryFileBytes, text, file.Detail, info)) {
        case FileRead::Missing: file.Fault = LoadFault::Missing; return file;
        case FileRead::Unreadable: file.Fault = LoadFault::Unreadable; return file;
        case FileRead::TooLarge:
            file.Fault = LoadFault::TooLarge;
            file.Detail =
                "larger than " + std::to_string(kMaxCountryFileBytes / 1024 / 1024) + " MiB";
            return file;
        case FileRead::Ok: break;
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
    if (ReadBoundedFile(Folder(path) + "cty.csv", kMaxCountryFileBytes, csv, csvError, csvInfo) ==
        FileRead::Ok) {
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
