// The program's run-time modules: small shared objects that hold what a start does not need
// (Hamlib, GeographicLib, Qt SVG), loaded the first time a feature asks for them. Free of Qt.
//
// A module is looked for in the folder it is installed to, relative to the running program
// (bin/../lib/<multiarch>/qth), then beside the program, where the build tree has it. Only the path
// of the running program decides where: no environment variable or working folder does.
#pragma once

#include <string>

namespace modules {

// Whether the feature a module brings can be used; when not, Error names the file and the fault.
struct ModuleStatus {
    bool Available = false;
    std::string Error;
};

// The folder of the running program, from the kernel's own link (argv[0] and $PATH can name
// something else); empty where it cannot be read. Modules and shipped data are found from it.
[[nodiscard]] std::string ProgramFolder();

// The entry point `symbol` of module `fileName` (e.g. "qth-wgs84.so"), loaded on the first call
// and kept for the life of the process. Null when the module cannot be loaded; `error` then says
// why, naming the file. Safe to call from any thread.
void* ModuleEntry(const char* fileName, const char* symbol, std::string& error);

// Every module has one shape: its entry point is a factory, without arguments, of the abstract
// class the program calls (`Interface`), kept by the module for the life of the process.
template <class Interface>
using ModuleFactory = const Interface* (*)();

// A module's interface, with why it is missing (Module null).
template <class Interface>
struct LoadedModule {
    const Interface* Module = nullptr;
    std::string Error;
    ModuleStatus Status() const { return {Module != nullptr, Error}; }
};

template <class Interface>
LoadedModule<Interface> LoadModule(const char* fileName, const char* entry) {
    LoadedModule<Interface> m;
    if (const auto factory =
            reinterpret_cast<ModuleFactory<Interface>>(ModuleEntry(fileName, entry, m.Error)))
        m.Module = factory();
    return m;
}

}  // namespace modules
