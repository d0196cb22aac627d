#pragma once
// A test's own settings world: the XDG folders, HOME and the program file
// all point into a temporary folder, and the settings state is forgotten
// before and after the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "foundation/inifiles.h"
#include "foundation/shellfolders.h"
#include "tempdir.h"
#include "testfiles.h"

class XdgOmgeving {
 public:
  XdgOmgeving() {
    zet("XDG_DATA_HOME", map("data"));
    zet("XDG_CONFIG_HOME", map("config"));
    zet("XDG_CONFIG_DIRS", map("etc-xdg") + ":/etc/xdg");
    zet("XDG_DOCUMENTS_DIR", map("docs"));
    zet("XDG_DESKTOP_DIR", map("desktop"));
    zet("HOME", map("home"));
    std::filesystem::create_directories(tmp.path() / "bin");
    ZylSHFolder::test_hooks::ZetProgrammaBestand(tmp.file("bin/boedix2021"));
    oudeIniMap_ = ZylSHFolder::test_hooks::ZetProgrammaIniMap(tmp.file("bin"));
    schrijf(tmp.file("bin/boedix2021"), "");
    wtAlg32::test_hooks::HerstelInstellingen();
    map("data/Morvane/Instellingen");  // where the log goes
  }
  ~XdgOmgeving() {
    wtAlg32::test_hooks::HerstelInstellingen();
    ZylSHFolder::test_hooks::ZetProgrammaBestand("");
    ZylSHFolder::test_hooks::ZetProgrammaIniMap(oudeIniMap_);
    for (auto& [naam, oud] : oud_) {
      if (oud) ::setenv(naam.c_str(), oud->c_str(), 1);
      else ::unsetenv(naam.c_str());
    }
  }
  std::string map(const std::string& naam) {
    auto p = tmp.path() / naam;
    std::filesystem::create_directories(p);
    return p.string();
  }
  static void schrijf(const std::string& naam, const std::string& inhoud) { testfiles::schrijf(naam, inhoud); }
  static std::string lees(const std::string& naam) { return testfiles::lees(naam); }
  void zet(const std::string& naam, const std::string& waarde) {
    if (!oud_.count(naam)) {
      const char* v = std::getenv(naam.c_str());
      oud_[naam] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    ::setenv(naam.c_str(), waarde.c_str(), 1);
  }

  TempDir tmp;

 private:
  std::map<std::string, std::optional<std::string>> oud_;
  std::string oudeIniMap_;  // where the run kept the program's settings file
};
