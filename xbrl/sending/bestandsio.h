#pragma once
// Whole reads and writes at a position, and the mode of a new shared file,
// for the sending module's queue, lock and deferral files.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Tvm {

// A new shared file: readable and writable by the group only when its
// folder is group-writable (the office shares it), else by the user alone.
// Paths here, as everywhere in the sending code, are the file system's own
// names in UTF-8 (foundation/paths.h).
mode_t ModusVoorNieuw(const std::string& bestand);

// Makes the folder and every missing parent: 0700, or 0770 under a
// group-writable folder (the office shares it), whatever the umask. Existing folders are left as they are. False when the folder does
// not exist afterwards.
bool MaakMap(const std::string& map);

// Gives a file this program just wrote in the sending area the mode of a
// new shared file (ModusVoorNieuw): a file written for the user alone is
// opened to the group in a group-writable folder.
void ZetModusVoorNieuw(const std::string& bestand);

// Reads or writes exactly n bytes at the offset, retrying after a signal;
// false on an error or (reading) an early end of the file.
bool VolledigLezen(int fd, std::uint8_t* p, std::size_t n, off_t vanaf);
bool VolledigSchrijven(int fd, const std::uint8_t* p, std::size_t n, off_t vanaf);

}  // namespace Tvm
