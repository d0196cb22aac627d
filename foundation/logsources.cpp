#include "foundation/logsources.h"

#include <filesystem>

#include "foundation/formservices.h"
#include "foundation/inifiles.h"
#include "foundation/meldingen_p.h"
#include "foundation/sysinfo.h"
#include "platform/privatefolder.h"

// The log lives in the settings folder and names the program and its version.
namespace logsources {
std::string instellingenDir() {
  foundation_detail::LogBronBewaking bewaking;
  std::string dir = wtAlg32::GetInstellingenDir();
  // The settings folder is made at start-up; a report made before that (or
  // after the folder was removed) still reaches the log.
  platform::makePrivateFolder(dir);
  return dir;
}
std::string programmaNaam() {
  foundation_detail::LogBronBewaking bewaking;
  return wtAlg32::GetProgrammaNaam();
}
// The main window's version when it exists, else the program's own.
std::string versieTekst() {
  foundation_detail::LogBronBewaking bewaking;
  std::string versie;
  ZylForms::HaalVersienummer(versie);
  return versie;
}
}  // namespace logsources
