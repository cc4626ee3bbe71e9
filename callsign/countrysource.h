// Where the country file comes from, read once and lazily: the first call that needs it pays,
// a program that never sees a callsign never reads it. A missing, unreadable, oversized or
// malformed file leaves callsigns unaccepted and says why; it never stops the program.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "callsign/countrydata.h"

namespace callsign {

enum class LoadFault { None, Missing, Unreadable, TooLarge, Malformed };

struct LoadedCountryFile {
    std::shared_ptr<const CountryData> Data;  // null on a fault
    std::string Path;                         // the file read (or the one that failed)
    LoadFault Fault = LoadFault::None;
    std::string Detail;  // the reason: the system's error text, or "line 12: ..." in the file
    std::vector<std::string> Searched;  // Missing: every place looked at
    std::string FileDate;               // the file's modification date, YYYY-MM-DD (UTC)
};

// "<config>/qth/cty.dat" ($XDG_CONFIG_HOME, else ~/.config), where a newer download wins, then the
// packaged /usr/share/hamradio-files/cty.dat.
[[nodiscard]] std::vector<std::string> DefaultCountryFilePaths();

// Reads one file, at most kMaxCountryFileBytes of a regular file; a cty.csv in the same folder
// adds the entity numbers.
[[nodiscard]] LoadedCountryFile LoadCountryFile(const std::string& path);

// The first of the paths that exists is the one read: a broken file of the user's own is reported,
// not passed over for an older one.
[[nodiscard]] LoadedCountryFile LoadFirstCountryFile(const std::vector<std::string>& paths);

// One line for a person: "no country file (looked for ...)", "/x/cty.dat: line 3: ...".
[[nodiscard]] std::string FaultText(const LoadedCountryFile& file);

// The file's version: the date of its =VERyyyymmdd entry, else the file's modification date.
[[nodiscard]] std::string VersionText(const LoadedCountryFile& file);

// The process's country file, loaded on the first Get from the paths given (the default ones
// unless SetPaths came first). Safe to call from several threads.
class CountryFileSource {
public:
    static CountryFileSource& Shared();
    // Only before the first Get: later calls change nothing.
    void SetPaths(std::vector<std::string> paths);
    const LoadedCountryFile& Get();

private:
    std::mutex mutex_;
    bool pathsSet_ = false;
    std::vector<std::string> paths_;
    std::once_flag once_;
    LoadedCountryFile file_;
};

}  // namespace callsign
