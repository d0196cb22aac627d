/*
 * Keeps the current print environment behind one shared pointer, and gives the two default answers
 * that reach the system.
 */
#include "print/dialogs/afdrukomgeving.h"

#include "foundation/fileutils.h"
#include "foundation/sysinfo.h"

namespace {
TAfdrukOmgeving stil;
// Never null: installing nullptr selects stil, so AfdrukOmgeving() dereferences it unchecked.
TAfdrukOmgeving* huidig = &stil;
}  // namespace

std::string TAfdrukOmgeving::TempMap() {
  std::string map;
  GetTempDir(map);
  return map;
}

// The wtAlg32 function returns 0 on success, hence the comparison.
bool TAfdrukOmgeving::OpenDocument(const std::string& padUtf8) {
  return wtAlg32::OpenDocument(padUtf8) == 0;
}

TAfdrukOmgeving& AfdrukOmgeving() { return *huidig; }
void ZetAfdrukOmgeving(TAfdrukOmgeving* omgeving) { huidig = omgeving ? omgeving : &stil; }
