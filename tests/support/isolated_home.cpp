// Every test binary runs in a home of its own: the XDG folders and HOME
// point into a temporary folder made before the first test and removed after
// the last, so no test reads the user's settings or writes into the user's
// log. The program's own settings file, which the program keeps beside its
// program file, is kept there too: a run never reads what another run (or
// another entry of the same program, or another user's run on the same
// build) left beside the test program, and writes nothing into the build.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/shellfolders.h"

namespace {

class IsolatedHome {
 public:
  IsolatedHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "boedix-home-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return;
    root_ = tmpl;
    set("XDG_DATA_HOME", "data");
    set("XDG_CONFIG_HOME", "config");
    set("XDG_CONFIG_DIRS", "etc-xdg");
    set("XDG_DOCUMENTS_DIR", "documents");
    set("XDG_DESKTOP_DIR", "desktop");
    set("XDG_RUNTIME_DIR", "runtime");
    ::chmod((root_ / "runtime").c_str(), 0700);
    set("HOME", "home");
    std::error_code ec;
    std::filesystem::create_directories(root_ / "programma", ec);
    ZylSHFolder::test_hooks::ZetProgrammaIniMap((root_ / "programma").string());
  }
  ~IsolatedHome() {
    if (root_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  void set(const char* name, const char* folder) {
    const auto p = root_ / folder;
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    ::setenv(name, p.c_str(), 1);
  }
  std::filesystem::path root_;
};

IsolatedHome gIsolatedHome;

}  // namespace
