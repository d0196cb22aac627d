#include "foundation/logsources.h"

#include <cstdlib>

#include "platform/buildinfo.h"

// Temporary until the settings folder and system information are wired in.
namespace logsources {
std::string instellingenDir() {
  const char* x = std::getenv("XDG_DATA_HOME");
  return x && *x ? std::string(x) : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.local/share";
}
std::string programmaNaam() { return "Boedix2021"; }
std::string versieTekst() { return platform::kProgramVersion; }
}  // namespace logsources
