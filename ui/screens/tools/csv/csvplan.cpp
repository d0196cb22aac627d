/*
 * Carries out a finished plan in list order, clearing a stretch before its image lands, so where
 * two writes overlap the later one stands.
 */
#include "ui/screens/tools/csv/csvplan.h"

#include <cstring>

namespace csvimport {

void PasToe(const TPlan& plan, returndata::ReturnData& rd) {
  if (!plan.ok) return;
  for (const TSchrijf& s : plan.schrijven) {
    if (s.wis) std::memset(s.doel, 0, s.wis);
    if (!s.beeld.empty()) std::memcpy(s.doel, s.beeld.data(), s.beeld.size());
  }
  if (plan.zetAantalRegels) rd.AantalSpecificatieregels = plan.aantalRegels;
}

}  // namespace csvimport
