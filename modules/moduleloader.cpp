#include "modules/moduleloader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace modules {

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string folder(path, static_cast<std::size_t>(n));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

void* ModuleEntry(const char* fileName, const char* symbol, std::string& error) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        error = std::string(fileName) + ": the program's own folder is unknown";
        return nullptr;
    }
    const std::string installed = folder + "/" QTH_MODULE_DIR "/" + fileName;
    const std::string beside = folder + "/" + fileName;
    const std::string& path = access(installed.c_str(), F_OK) == 0 ? installed : beside;
    if (access(path.c_str(), F_OK) != 0) {
        error = installed + ": no such file";
        return nullptr;
    }
    // Loading a module twice gives the same handle: dlopen counts, and the module stays.
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : path + ": cannot be loaded";
        return nullptr;
    }
    void* entry = dlsym(handle, symbol);
    if (!entry) {
        error = path + ": no entry point " + symbol;
        return nullptr;
    }
    return entry;
}

}  // namespace modules
