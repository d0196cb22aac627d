#pragma once
// The detail lines of one rubric for the return checks: the lines
// the send-preparation collector would take (an amount, share of others,
// entered part or remainder not 0), every one of them. The collector stops
// at 99 lines with an error, and a return may hold 1,000: a check must see
// them all.
#include <string>

#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"
#include "returndata/records/sendlists.h"

namespace checks {

// The line's fields as the collector would copy them.
returndata::TSpecificatieLijstRegel SpecificatieregelAlsLijstRegel(returndata::ConstRecordView regel);

// Calls f(regel) for each such line of the rubric in line order; returns
// their number.
template <class F>
int VoorElkeSpecificatieregel(const returndata::ReturnData& rd, const std::string& rubriek, F&& f) {
  namespace S = returndata::TSpecRegelRec;
  int aantal = 0;
  for (int i = 1; i < rd.AantalSpecificatieregels && i <= returndata::SpecificatieRegelsBlok::kCapaciteit; ++i) {
    const returndata::ConstRecordView r = rd.SpecificatieRegels.regel(i);
    if (r.get(S::Rubriekcode) != rubriek) continue;
    if (r.get(S::Bedrag) == 0 && r.get(S::DeelAnderen) == 0 && r.get(S::IngevuldDeel) == 0 && r.get(S::RestDeel) == 0)
      continue;
    ++aantal;
    f(SpecificatieregelAlsLijstRegel(r));
  }
  return aantal;
}

}  // namespace checks
