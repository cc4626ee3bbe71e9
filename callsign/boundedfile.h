// A whole file read into memory, bounded: the country file and the table of call areas come from
// paths a user may point anywhere, so a FIFO, a device or a file that grows while it is read ends
// in a fault instead of a wait or an unbounded read. Plain POSIX reads, so the command line's
// start carries none of the C++ streams' machinery.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace callsign {

enum class FileRead { Ok, Missing, Unreadable, TooLarge };

// Reads the regular file at path into text, at most maxBytes. On Missing and Unreadable, error
// says why for a person (strerror's words or "not a regular file"); on TooLarge it is left for
// the caller, who knows the unit to name the limit in. info is the file's status when opened.
[[nodiscard]] FileRead ReadBoundedFile(const std::string& path, std::size_t maxBytes,
                                       std::string& text, std::string& error, struct stat& info);

}  // namespace callsign
