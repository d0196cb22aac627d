/*
 * Works out two facts from the return's stored answers and acquirer records plus the program-wide
 * partner flags, so the personal-data step must have set those flags first.
 */
#include "ui/screens/checks/derivedvalues.h"

#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/scalarfields.h"

namespace checks {

using namespace returndata;

bool WettelijkeVerdelingZonderTestament(const ReturnData& rd) {
  return rd.AangifteKeuzes.get(Keuze::TestamentJN) == "n" && PartnerGehuwdOfGeregistreerd &&
         rd.AangifteTellers.get(Teller::AlleKinderen) > 0;
}

long double SomBreukdelen(const ReturnData& rd) {
  long double som = 0.0L;
  if (PartnerIsVerkrijger) {
    const std::int32_t noemer = rd.AangifteTellers.get(Teller::ErfdeelNoemerPartner);
    if (noemer > 0)
      som += static_cast<long double>(rd.AangifteTellers.get(Teller::ErfdeelTellerPartner)) / noemer;
  }
  for (int n = 1; n <= 199; ++n) {
    if (!VerkrijgerInAangifte(rd, n, 0)) continue;
    const ConstRecordView v = rd.Verkrijger(0, n);
    const std::int32_t noemer = v.get(TVerkrijgerRec::ErfdeelNoemer);
    // A denominator of 0 or less adds nothing, which also keeps the division valid. A partner's
    // 1/2 and two acquirers' 1/4 each give 1.0.
    if (noemer > 0) som += static_cast<long double>(v.get(TVerkrijgerRec::ErfdeelTeller)) / noemer;
  }
  return som;
}

}  // namespace checks
