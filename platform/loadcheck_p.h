#pragma once
// The load check's table of where the loader looks (platform/loadcheck.cpp),
// for the test that holds it against the loader of this system.
#include <span>

namespace platform::detail {

// The folders below a folder of a search list that glibc's loader looks in
// too, relative to it ("glibc-hwcaps/x86-64-v3", "tls", ...).
std::span<const char* const> loaderSubfolders();

}  // namespace platform::detail
