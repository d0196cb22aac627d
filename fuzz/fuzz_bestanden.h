#pragma once
// A private scratch folder for one fuzz run and a plain file write into it.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzhulp {

// The run's folder under the temporary folder, ending in "/"; removed when
// the run ends normally (a crash leaves it for a look).
inline const std::string& Map() {
  static const std::string map = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "boedix-fuzz-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl + "/";
  }();
  static const bool opruimen = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Map(), ec);
    });
    return true;
  }();
  (void)opruimen;
  return map;
}

inline void Schrijf(const std::string& pad, const std::uint8_t* p, std::size_t n) {
  std::ofstream(pad, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(p),
                                                                static_cast<std::streamsize>(n));
}

}  // namespace fuzzhulp
