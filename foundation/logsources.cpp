#include "foundation/logsources.h"

#include "foundation/inifiles.h"
#include "foundation/sysinfo.h"

// The log lives in the settings folder and names the program and its version.
namespace logsources {
std::string instellingenDir() { return wtAlg32::GetInstellingenDir(); }
std::string programmaNaam() { return wtAlg32::GetProgrammaNaam(); }
std::string versieTekst() { return wtAlg32::GetBestandsVersie(""); }
}  // namespace logsources
