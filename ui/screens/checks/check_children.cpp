// Return checks: the number of children among the acquirers against the
// number entered on the personal-data screen (rule 214).
#include "foundation/numberformatting.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/checkgroups.h"
#include "ui/screens/checks/estateacquirers_p.h"

namespace checks {

using namespace returndata;

int TelKinderenOnderVerkrijgers(const ReturnData& rd) {
  int kinderen = 0;
  for (int n = 1; n <= 199; ++n) {
    if (!HeeftPartnerVerkrijger(rd, 0, n)) continue;
    const std::string categorie = rd.Verkrijger(0, n).get(TVerkrijgerRec::Categorie);
    if (categorie.size() == 1 && categorie[0] >= 'b' && categorie[0] <= 'e') ++kinderen;
  }
  return kinderen;
}

void ControleerKinderen(TControle& c) {
  const int kinderen = TelKinderenOnderVerkrijgers(c.rd);
  const std::int32_t ingevuld = c.rd.AangifteTellers.get(Teller::AantalKinderen);
  if (ingevuld != kinderen) c.Voeg(214, {StrTypes::GetalStr(kinderen), StrTypes::GetalStr(ingevuld)});
}

}  // namespace checks
