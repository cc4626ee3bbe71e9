// Where the table of call areas comes from, read once and lazily like the country file: the
// user's own copy wins over the one the program ships. A missing or broken file leaves calls at
// their country's centre and says why; it never stops the program.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "callsign/callareas.h"

namespace callsign {

// The shipped table is small; anything far larger is no table of call areas.
inline constexpr std::size_t kMaxCallAreaFileBytes = 256 * 1024;

struct LoadedCallAreas {
    std::shared_ptr<const CallAreaTable> Table;  // null on a fault
    std::string Path;                            // the file read (or the one that failed)
    std::string Fault;                           // empty when read: why not, for a person
};

// "<config>/qth/callareas.dat" ($XDG_CONFIG_HOME, else ~/.config), then the one installed with
// the program (bin/../share/qth), then the one beside the program (the build tree).
[[nodiscard]] std::vector<std::string> DefaultCallAreaPaths();

[[nodiscard]] LoadedCallAreas LoadCallAreaFile(const std::string& path);

// The first of the paths that exists is the one read: a broken copy of the user's own is
// reported, not passed over.
[[nodiscard]] LoadedCallAreas LoadFirstCallAreaFile(const std::vector<std::string>& paths);

// The process's table, loaded on the first Get. Safe to call from several threads.
class CallAreaSource {
public:
    static CallAreaSource& Shared();
    // Only before the first Get: later calls change nothing.
    void SetPaths(std::vector<std::string> paths);
    const LoadedCallAreas& Get();

private:
    std::mutex mutex_;
    bool pathsSet_ = false;
    std::vector<std::string> paths_;
    std::once_flag once_;
    LoadedCallAreas file_;
};

}  // namespace callsign
