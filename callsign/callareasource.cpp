#include "callsign/callareasource.h"

#include <unistd.h>

#include <cstdlib>

#include "callsign/boundedfile.h"
#include "modules/moduleloader.h"

namespace callsign {

std::vector<std::string> DefaultCallAreaPaths() {
    std::vector<std::string> paths;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (config != nullptr && config[0] == '/') {
        paths.push_back(std::string(config) + "/qth/callareas.dat");
    } else if (home != nullptr && home[0] == '/') {
        paths.push_back(std::string(home) + "/.config/qth/callareas.dat");
    }
    const std::string folder = modules::ProgramFolder();
    if (!folder.empty()) {
        paths.push_back(folder + "/" QTH_DATA_DIR "/callareas.dat");
        paths.push_back(folder + "/callareas.dat");
    }
    return paths;
}

LoadedCallAreas LoadCallAreaFile(const std::string& path) {
    LoadedCallAreas file;
    file.Path = path;
    std::string text, error;
    struct stat info {};
    switch (ReadBoundedFile(path, kMaxCallAreaFileBytes, text, error, info)) {
        case FileRead::Ok: break;
        case FileRead::TooLarge:
            file.Fault =
                path + ": larger than " + std::to_string(kMaxCallAreaFileBytes / 1024) + " KiB";
            return file;
        default: file.Fault = path + ": " + error; return file;
    }
    auto table = std::make_shared<CallAreaTable>();
    CallAreaFault fault;
    if (!table->Parse(text, fault)) {
        file.Fault = path + ": line " + std::to_string(fault.Line) + ": " + fault.What;
        return file;
    }
    file.Table = std::move(table);
    return file;
}

LoadedCallAreas LoadFirstCallAreaFile(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (access(path.c_str(), F_OK) == 0) return LoadCallAreaFile(path);
    }
    LoadedCallAreas none;
    std::string places;
    for (const std::string& p : paths) places += (places.empty() ? "" : ", ") + p;
    none.Fault = "no table of call areas (looked for " + places + ")";
    return none;
}

CallAreaSource& CallAreaSource::Shared() {
    static CallAreaSource source;
    return source;
}

void CallAreaSource::SetPaths(std::vector<std::string> paths) {
    const std::lock_guard lock(mutex_);
    if (pathsSet_) return;
    paths_ = std::move(paths);
    pathsSet_ = true;
}

const LoadedCallAreas& CallAreaSource::Get() {
    std::call_once(once_, [this] {
        const std::lock_guard lock(mutex_);
        file_ = LoadFirstCallAreaFile(pathsSet_ ? paths_ : DefaultCallAreaPaths());
        pathsSet_ = true;
    });
    return file_;
}

}  // namespace callsign
