/*
 * Hands the folder question to the global VraagDir.
 */
#include "ui/screens/dialogs/mapkeuze.h"

#include "ui/framework/dialogs/dirdlg.h"

namespace ErfDialoogHulp {

bool KiesMap(const std::string& titel, std::string& map) {
  // A copy, so nothing from a cancelled choice reaches map.
  std::string gekozen = map;
  if (!::VraagDir(titel, gekozen, "")) return false;
  map = gekozen;
  return true;
}

}  // namespace ErfDialoogHulp
