// Return checks, rules 14..25: the surviving partner (only when the deceased
// leaves an inheritance-tax partner) and the cohabitation deed.
#include "foundation/numberformatting.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/addresschecks.h"
#include "ui/screens/checks/checkgroups.h"

namespace checks {

using namespace returndata;

// PartnerIsVerkrijger is state outside c.rd and must be set for this return before the call; when
// false, none of rules 14 to 25 is tested.
void ControleerLangstlevende(TControle& c) {
  if (!PartnerIsVerkrijger) return;
  const auto& tellers = c.rd.AangifteTellers;
  const ConstRecordView p = c.rd.Persoon(PersoonNr::Langstlevende);

  if (p.get(TPersoonRec::Geboortedatum).empty()) {
    c.Voeg(14);
  } else {
    const std::int32_t leeftijd = tellers.get(Teller::LeeftijdLangstlevende);
    // The order matters: 121 must meet the test for 120 before the one for 100. Age 9 adds rule
    // 15, 10 to 100 add nothing, 101 to 120 add rule 17 and 121 adds rule 16.
    if (leeftijd < 10)
      c.Voeg(15);
    else if (leeftijd > 120)
      c.Voeg(16);
    else if (leeftijd > 100)
      c.Voeg(17);
  }

  const std::string bsn = p.get(TPersoonRec::BSN);
  if (bsn.empty()) c.Voeg(18);
  if (!bsn.empty() && !BSNOk(bsn)) c.Voeg(19);
  // The empty test keeps two missing numbers from counting as equal.
  if (!bsn.empty() && bsn == c.rd.Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN)) c.Voeg(20);
  ControleerAdresCompleet(c, 21, c.rd.Adres(AdresNr::Langstlevende), "Adres langstlevende");

  // Cohabiting with a notarial deed: at least six months before the death.
  if (c.rd.AangifteTeksten.get(Tekst::Partnersituatie) == "3" && c.rd.AangifteKeuzes.get(Keuze::Samenwoon) == "1") {
    if (c.rd.AangifteTeksten.get(Tekst::DatumAkte).empty()) {
      c.Voeg(22);
    } else {
      const std::int32_t maanden = tellers.get(Teller::Maanden);
      const std::int32_t dagen = tellers.get(Teller::Dagen);
      // Five months and 27 days adds rule 23, five months and 28 days adds rule 24, and six months
      // adds nothing.
      if (maanden < 5 || (maanden == 5 && dagen < 28))
        c.Voeg(23, {StrTypes::GetalStr(maanden)});
      else if (maanden == 5)
        c.Voeg(24, {StrTypes::GetalStr(maanden)});
    }
  }

  if (tellers.get(Teller::LegatenTlvLangstlevende) > 0 && tellers.get(Teller::VolleEigendomPartner) < 0) c.Voeg(25);
}

}  // namespace checks
