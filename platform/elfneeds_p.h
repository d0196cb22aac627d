#pragma once
// What a shared library asks of the system's loader, read from the file
// itself (for the load check, platform/loadcheck.cpp): the folders it names
// to look for other libraries in, and the libraries it needs.
#include <cstddef>
#include <string>
#include <vector>

namespace platform::detail {

struct ElfNeeds {
  // The DT_RUNPATH and DT_RPATH lists, each as it stands (folders separated
  // by ':', $ORIGIN and the like not yet expanded).
  std::vector<std::string> searchLists;
  // The names of the libraries it needs (DT_NEEDED) or filters for
  // (DT_AUXILIARY, DT_FILTER), as they stand.
  std::vector<std::string> libraries;
  // How much of the file was read to find them, counted against the budget
  // below; filled in also where the file is refused.
  std::size_t entriesRead = 0;    // entries of the dynamic section
  std::size_t nameBytesRead = 0;  // bytes read for the names and lists
  // Refused because it asks more than this reader reads (the budget, a
  // name's bound, the segments' bound), not because it is damaged: the
  // loader might read it whole.
  bool pastBounds = false;
};

// The budget of one file, whatever its segments and lists: past it the file
// is refused as larger than this reader reads (pastBounds) before anything
// more is read, so a file made to keep the check reading costs a moment,
// not minutes and gigabytes.
// Read so, the 3,673 libraries and programs of a Debian system with Qt (Qt,
// ICU, grpc, gdb and the like) ask at most 55 entries and 7,936 bytes of
// names (both libgrpc, whose 31 names are read 256 bytes at a time;
// libQt6Core: 41 entries, 3,328 bytes). The bounds lie far above that, so
// no library a system gives is refused by them: 4,096 entries and 1 MiB of
// names (a RUNPATH of many long folders, as some systems give their
// libraries, takes a few KiB of it).
inline constexpr std::size_t kElfEntriesBudget = 4096;
// Of that, the bytes of one name or list: no library needs more.
inline constexpr std::size_t kElfNameBound = 65536;
inline constexpr std::size_t kElfNameBytesBudget = std::size_t{1} << 20;

// Reads them from the regular file opened as fd (O_PATH is enough: it is
// opened again for reading), as the loader sees them once the file is in
// memory: the dynamic section and its strings found through the segments
// the loader maps, and of the dynamic sections the one the loader uses (the
// last one with bytes in the file). A file that is no ELF file of this
// machine's kind (class and byte order) gives nothing, as the loader loads
// no such file; nor does one this user may not read, which the loader
// cannot read either. False where an ELF file of this machine's kind cannot
// be read through (damaged), or only past the budget or a bound
// (out.pastBounds): *why then gets what is wrong with it, or which bound
// it goes past (Dutch, UTF-8, lower case, no full stop).
bool readElfNeeds(int fd, ElfNeeds& out, std::string& why);

}  // namespace platform::detail
