#pragma once
// The sending module installed from the stand-in library: a program area
// ("TVM.INI" with the status the stand-in gives the records it takes, the
// "TvmClassic.exe" marker and one variant of "TVM2002.so") below a data
// area, in the temporary world of the sending tests (settings files in the
// test program's own XDG folders).
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/xbrl/tvmwereld.h"

// The build folder of the four stand-in variants.
const char* tvmStubMap();

class TvmStandIn : public TvmWereld {
 public:
  // variant: "volledig", "zonderhide", "zonderupdate", "andereversie", or ""
  // for none.
  explicit TvmStandIn(const std::string& variant = "volledig", int status = 1) {
    Schrijf(data + "DLL/TVM.INI", "[TVM]\nTvmMode=Classic\nVersie=12.7\n[StandIn]\nStatus=" +
                                      std::to_string(status) + "\n");
    ::chmod((data + "DLL").c_str(), 0755);
    if (!variant.empty()) {
      std::filesystem::copy_file(std::string(tvmStubMap()) + "/" + variant + "/TVM2002.so", Bibliotheek(),
                                 std::filesystem::copy_options::overwrite_existing);
      ::chmod(Bibliotheek().c_str(), 0755);
    }
  }
  std::string Bibliotheek() const { return data + "DLL/TVM2002.so"; }
};
