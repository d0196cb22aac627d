#include "returndata/records/acquirer.h"

#include "returndata/records/returndata.h"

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

bool HeeftPartnerVerkrijger(ConstRecordView rec) {
  using namespace TVerkrijgerRec;
  if (rec.size() != kSize) rangeError("acquirer record size", static_cast<long long>(rec.size()));
  // The surname's length byte: a damaged length above 40 still means text.
  return *rec.ptr(kgAchternaamVerk) != 0 || rec.get(Verkrijging) != 0;
}

bool HeeftPartnerVerkrijger(const ReturnData& rd, int g, int n) { return HeeftPartnerVerkrijger(rd.Verkrijger(g, n)); }

bool HeeftPartnerVerkrijger(int g, int n) { return HeeftPartnerVerkrijger(aangifte(), g, n); }

}  // namespace returndata
