#include "foundation/logsources.h"

#include "foundation/inifiles.h"
#include "foundation/meldingen_p.h"
#include "foundation/sysinfo.h"

// The log lives in the settings folder and names the program and its version.
namespace logsources {
std::string instellingenDir() {
  foundation_detail::LogBronBewaking bewaking;
  return wtAlg32::GetInstellingenDir();
}
std::string programmaNaam() {
  foundation_detail::LogBronBewaking bewaking;
  return wtAlg32::GetProgrammaNaam();
}
std::string versieTekst() {
  foundation_detail::LogBronBewaking bewaking;
  return wtAlg32::GetBestandsVersie("");
}
}  // namespace logsources
