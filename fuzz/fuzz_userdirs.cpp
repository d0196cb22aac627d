// Feeds arbitrary bytes to the reader of the user-folder list
// ("user-dirs.dirs" in the configuration folder): the documents and desktop
// folders must come out as an absolute path or the home folder's default.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/shellfolders.h"
#include "fuzz/fuzz_bestanden.h"

using fuzzhulp::Map;
using fuzzhulp::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool klaar = [] {
    ::setenv("HOME", (Map() + "thuis").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Map() + "config").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ::unsetenv("XDG_DESKTOP_DIR");
    std::filesystem::create_directories(Map() + "config");
    return true;
  }();
  (void)klaar;
  Schrijf(Map() + "config/user-dirs.dirs", data, size);
  for (int csidl : {ZylSHFolder::CSIDL_PERSONAL, ZylSHFolder::CSIDL_DESKTOPDIRECTORY}) {
    const std::string map = ZylSHFolder::GetFolderPath(csidl);
    if (map.empty() || map[0] != '/') std::abort();
  }
  return 0;
}
