// Return checks: the surviving partner as acquirer (rules 156-175), only
// with an inheritance-tax partner.
#include <cstdint>
#include <string>

#include "foundation/dates.h"
#include "foundation/numberformatting.h"
#include "platform/checked.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/blocks.h"
#include "returndata/records/persons.h"
#include "returndata/records/returndata.h"
#include "returndata/records/scalarfields.h"
#include "ui/screens/checks/checkgroups.h"
#include "ui/screens/checks/estateacquirers_p.h"

namespace checks {

using namespace returndata;
using platform::checkedAdd;
using StrTypes::DatumEerder;
using StrTypes::GetalStr;

void ControleerPartnerAlsVerkrijger(TControle& c) {
  const ReturnData& rd = c.rd;
  if (!PartnerIsVerkrijger) return;
  const std::string& overlijden = c.Overlijdensdatum();
  const auto& tel = rd.AangifteTellers;

  const ConstRecordView partner = rd.Persoon(PersoonNr::Langstlevende);
  // Either field missing is enough for rule 156, which is added once even when both are.
  if (partner.get(TPersoonRec::Achternaam).empty() || partner.get(TPersoonRec::BSN).empty()) {
    c.Voeg(156);
    const std::string tussenvoegsel = partner.get(TPersoonRec::Tussenvoegsel);
    if (!tussenvoegsel.empty() && tussenvoegsel[0] >= 'A' && tussenvoegsel[0] <= 'Z') c.Voeg(157, {tussenvoegsel});
  }

  const std::int32_t teller = tel.get(Teller::ErfdeelTellerPartner);
  const std::int32_t noemer = tel.get(Teller::ErfdeelNoemerPartner);
  // These two rules exclude each other. A share of 1/0 adds rule 158, 3/2 adds rule 159, and 2/2
  // or 0/0 adds nothing.
  if (noemer == 0 && teller > 0) c.Voeg(158, {GetalStr(teller), GetalStr(noemer)});
  if (teller > 0 && noemer > 0 && noemer < teller) c.Voeg(159, {GetalStr(teller), GetalStr(noemer)});
  // The sum is judged, not its parts: 500 and -200 pass, 100 and -200 add rule 160.
  if (checkedAdd(tel.get(Teller::LegatenNietVrijPartner), tel.get(Teller::LegaatVanAnderen)) < 0) c.Voeg(160);

  namespace Vz = TVerzekeringRec;
  if (tel.get(Teller::Levensverz) != 0) {
    for (int n = 1; n <= static_cast<int>(Vz::kAantal); ++n) {
      const ConstRecordView v = rd.VerzekeringTabel.entry(n);
      // Rule 161 has no policy number in its arguments, so two incomplete policies give the same
      // finding twice.
      if (v.get(Vz::Uitkering) > 0 && (v.get(Vz::Instantie).empty() || v.get(Vz::Polisnummer).empty()))
        c.Voeg(161);
    }
  }
  if (tel.get(Teller::EerderErven1) == 0 && tel.get(Teller::EerderErven2) > 0) c.Voeg(162);

  const std::string datum8c = rd.AangifteTeksten.get(Tekst::SchenkingDatumPartner);
  // A gift date is judged whatever the amount, and a date equal to Datum180Dagen passes. Without a
  // date, rule 164 follows only when the amount is not zero.
  if (!datum8c.empty() && DatumEerder(datum8c, rd.AangifteTeksten.get(Tekst::Datum180Dagen)))
    c.Voeg(163, {datum8c});
  else if (datum8c.empty() && tel.get(Teller::SchenkingPartner) != 0)
    c.Voeg(164);

  namespace L = TLeveringRec;
  for (int n = 1; n <= 2; ++n) {
    const ConstRecordView b = rd.OvernamebedingTabel.entry(n);
    if (b.get(L::Waarde) > 0 && b.get(L::Omschrijving).empty()) c.Voeg(165);
  }

  namespace P = TPensioenRec;
  for (int n = 1; n <= static_cast<int>(P::kAantal); ++n) {
    const ConstRecordView p = rd.PensioenenLangstlevende.entry(n);
    const std::string polis = p.get(P::Polisnummer);
    const std::string start = p.get(P::StartOp);
    const std::string eind = p.get(P::EindigtOp);
    const std::string soort = p.get(P::AOfV);
    if (p.get(P::BedragPerJaar) > 0) {
      if (polis.empty()) c.Voeg(166);
      // A pension that starts on the day of death passes; only an earlier start adds rule 168.
      if (start.empty())
        c.Voeg(167);
      else if (DatumEerder(start, overlijden))
        c.Voeg(168, {start});
      if (!eind.empty() && DatumEerder(eind, overlijden)) c.Voeg(169, {eind});
      // For kind "a" an end date is itself the finding. If that date also lies before the death,
      // rules 169 and 170 are both added.
      if (!eind.empty() && soort == "a") c.Voeg(170, {eind});
    } else if (p.get(P::BedragPerJaar) == 0 && !IsCode(soort, 'a') &&
               (!polis.empty() || !start.empty() || !eind.empty())) {
      // The reverse case: no yearly amount, yet a policy number or date was filled in. Kind 'a' is
      // exempt, and the three fields go into the text, empty or not.
      c.Voeg(171, {polis, start, eind});
    }
  }

  namespace B = TBedrijfsopvolgingRec;
  for (int e = 1; e <= 10; ++e) {
    // Entry e here belongs to entry e of OndernemingTabel, so the two tables must keep the same
    // order for the comparison of rule 172 to hold.
    const ConstRecordView b = rd.BedrijfsopvolgingPartner.entry(e);
    const std::int32_t vermogen = b.get(B::Verkregen);
    const std::int32_t waarde = rd.OndernemingTabel.entry(e).get(TOndernemingRec::WaardeOnderneming);
    // Either request counts, so one 'j' is enough to avoid rule 173 and to trigger rule 174 at
    // zero.
    const bool verzoek = b.is(B::VerzoektVrijstelling, 'j') || b.is(B::Conserverend, 'j');
    // The four tests are separate and can add up. Acquired 500 against a value of 400 without a
    // request adds rules 172 and 173; -50 against 0 without a request adds 173 and 175.
    if (vermogen > waarde) c.Voeg(172, {GetalStr(vermogen), GetalStr(waarde)});
    if (vermogen != 0 && !verzoek) c.Voeg(173, {GetalStr(vermogen)});
    if (vermogen == 0 && verzoek) c.Voeg(174);
    if (vermogen < 0) c.Voeg(175, {GetalStr(vermogen)});
  }
}

}  // namespace checks
