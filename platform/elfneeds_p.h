#pragma once
// What a shared library asks of the system's loader, read from the file
// itself (for the load check, platform/loadcheck.cpp): the folders it names
// to look for other libraries in, and the libraries it needs.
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
};

// Reads them from the regular file opened as fd (O_PATH is enough: it is
// opened again for reading), as the loader sees them once the file is in
// memory: the dynamic section and its strings found through the segments
// the loader maps. A file that is no ELF file of this machine's kind (class
// and byte order) gives nothing, as the loader loads no such file; nor does
// one this user may not read, which the loader cannot read either. False
// where an ELF file of this machine's kind cannot be read through: *why then
// gets what is wrong with it (Dutch, UTF-8, lower case, no full stop).
bool readElfNeeds(int fd, ElfNeeds& out, std::string& why);

}  // namespace platform::detail
