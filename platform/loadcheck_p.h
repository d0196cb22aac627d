#pragma once
// The load check's table of where the loader looks (platform/loadcheck.cpp),
// for the test that holds it against the loader of this system, and the
// check with what it looked up counted, for the tests of its bounds.
#include <cstddef>
#include <span>
#include <string>

namespace platform::detail {

// The folders below a folder of a search list that glibc's loader looks in
// too, relative to it ("glibc-hwcaps/x86-64-v3", "tls", ...).
std::span<const char* const> loaderSubfolders();

// The names one check may look up in folders, across every library the
// module pulls in: every name of every path walked, the root's among
// them (each folder a list names and those below it where the loader
// looks, each library needed by name in each of those folders, a folder
// counted once however it is spelt). Past it the module is refused at
// once, so one that names very many folders and libraries costs a moment
// in the window's thread rather than minutes: a lookup takes 6 to 8
// microseconds on the development machine, the whole budget under two
// seconds. Real modules ask far less, with the folders below each named
// folder that the loader of any processor may use: the PDF module 6,
// libclang-cpp (RUNPATH $ORIGIN/../lib) 292, a module five folders deep
// with RUNPATH $ORIGIN and a library beside it 216. One naming 64 folders
// six levels deep, with 100 libraries needed by name, asks some 65,000.
inline constexpr std::size_t kLoadCheckLookups = 200000;

// openLibraryToLoad, with 'lookups' the names it looked up in folders
// (every name of every path it walked, the root's among them), also where
// it refuses: past kLoadCheckLookups it refuses (kLibraryPastBounds).
int openLibraryCounted(const std::string& pathUtf8, std::string* whoElse, std::size_t& lookups);

}  // namespace platform::detail
