#include "returndata/records/acquirer.h"

namespace returndata {

bool VerkrijgerBevatGegevens(ConstRecordView rec, int lijst) {
  using namespace TVerkrijgerRec;
  if (rec.size() != kSize) rangeError("acquirer record size", static_cast<long long>(rec.size()));
  if (rec.get(Verschuldigd) != 0) return true;
  if (lijst == 0) {
    return !rec.get(Naam).empty() || !rec.get(kgGebDatVerk1).empty() || !rec.get(Categorie).empty() ||
           rec.get(Belastbaar) != 0;
  }
  return !rec.get(Naam).empty() || rec.get(Verkrijging) != 0;
}

int VerkrijgerLijstIndex(int code) { return code == 1 ? 0 : 1; }

}  // namespace returndata
