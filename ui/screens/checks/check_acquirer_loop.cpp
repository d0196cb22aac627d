// Return checks: every acquirer record in use, both groups (rules 176-213).
// Every text begins with the acquirer's label; the Kv rules give kind 7 for
// an acquirer marked to be left out of this return for now.
#include <cstdint>
#include <string>

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/numberformatting.h"
#include "foundation/texts.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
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

namespace {

// Slots are numbered from 1, so this is the highest slot as well as the number of slots in a
// group.
constexpr int kVerkrijgerSlots = 199;
namespace V = TVerkrijgerRec;

// Accepts exactly one letter, a to g or j; the size test turns away an empty or longer code, so
// "ab" fails although it starts with a.
bool IsNatuurlijkeCategorie(const std::string& c) {
  return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'g') || c[0] == 'j');
}


// The acquirer's number as the return shows it: the inheritance-tax
// partner is acquirer 1.
int Volgnummer(int n) { return PartnerIsVerkrijger ? n + 1 : n; }

// An amount as "1.234.567": thousands points, no leading blanks.
std::string Bedrag(std::int32_t v) { return StrTypes::TrimLinks(StrTypes::IntMetPunten(v, 20)); }

// Runs all rules for slot n of group g. The rules are mostly independent, so one acquirer can give
// several messages. The caller passes only slots for which HeeftPartnerVerkrijger holds.
void ControleerVerkrijger(TControle& c, int g, int n) {
  const ReturnData& rd = c.rd;
  const ConstRecordView rec = rd.Verkrijger(g, n);
  const ConstRecordView persoon = rec.sub(V::Persoon);
  const bool overslaan = rec.is(V::Overslaan, 'j');
  const bool inAangifte = VerkrijgerInAangifte(rd, n, g);
  const std::string label = VerkrijgerLabel(rd, g, n);
  const std::string& overlijden = c.Overlijdensdatum();
  // Each message goes through here, so that the label is the first part and overslaan goes along
  // with it. Further parts are optional and must convert to a string, which is why numbers are
  // formatted before the call.
  auto meld = [&](int nummer, auto... delen) { c.VoegVerkrijgerToe(nummer, overslaan, {label, std::string(delen)...}); };

  // Identity.
  const std::string achternaam = persoon.get(TPersoonRec::Achternaam);
  const std::string bsn = persoon.get(TPersoonRec::BSN);
  const bool natuurlijk = NatuurlijkPersoon(persoon);
  // Inside the return one missing item is enough for 176 or 177; outside it both must be missing
  // for 178 or 179. A surname without a number therefore gives a message only when inAangifte
  // holds, and one record cannot get both kinds.
  if ((achternaam.empty() || bsn.empty()) && inAangifte) meld(natuurlijk ? 176 : 177);
  if (achternaam.empty() && bsn.empty() && !inAangifte) meld(natuurlijk ? 178 : 179);
  // An empty number is not reported as invalid; its absence is a matter for the two rules above.
  if (!bsn.empty() && !BSNOk(bsn)) meld(180);
  if (BSNOk(bsn)) {
    if (PartnerIsVerkrijger && bsn == rd.Persoon(PersoonNr::Langstlevende).get(TPersoonRec::BSN)) meld(181);
    if (bsn == rd.Persoon(PersoonNr::Overledene).get(TPersoonRec::BSN)) meld(182);
    // Looks through both groups but only at slots below n, so a pair is reported once, at the
    // higher slot. If slots 2 and 5 share a number, slot 5 gives 183 and slot 2 stays silent. The
    // same slot in the other group is left to rule 208.
    for (int h = 0; h <= 1; ++h) {
      for (int s = 1; s < n; ++s) {
        const ConstRecordView ander = rd.Verkrijger(h, s);
        if (ander.sub(V::Persoon).get(TPersoonRec::BSN) != bsn) continue;
        meld(183, h == 0 ? "verkrijger " : "partner verkrijger ", GetalStr(Volgnummer(s)), ander.get(V::Naam));
      }
    }
  }

  const std::string categorie = rec.get(V::Categorie);
  const std::string geboren = persoon.get(TPersoonRec::Geboortedatum);
  if (inAangifte) {
    if (rec.get(V::Verkrijging) == 0) meld(184);
    if (geboren.empty() && IsNatuurlijkeCategorie(categorie)) meld(185);
    if (categorie == "j") meld(186);
    const ConstRecordView adres = rec.sub(V::Adres);
    if (adres.get(TAdresRec::Compleet) == 0) meld(187, adres.get(TAdresRec::Melding));
  }

  // From here rules 188 to 192 apply whether or not the acquirer is in the return.
  if (rec.get(V::Verkrijging) > 0 && categorie.empty()) meld(188);
  if (IsNatuurlijkeCategorie(categorie) && geboren.empty()) meld(189);
  const std::int32_t teller = rec.get(V::ErfdeelTeller);
  const std::int32_t noemer = rec.get(V::ErfdeelNoemer);
  // The two share rules exclude each other through the denominator: 3/0 gives 190, 3/2 gives 191,
  // and 2/2 passes.
  if (noemer == 0 && teller > 0) meld(190, GetalStr(teller), GetalStr(noemer));
  if (noemer > 0 && noemer < teller) meld(191, GetalStr(teller), GetalStr(noemer));
  // The sum is judged, not each amount: -100 and 150 pass, -150 and 100 give 192. checkedAdd keeps
  // an overflow from passing as a valid sum.
  if (checkedAdd(rec.get(V::Legaten1), rec.get(V::Legaten2)) < 0) meld(192);
  if (rec.get(V::VerzekeringenTotaal) != 0 && inAangifte) {
    namespace Vz = TVerzekeringRec;
    for (std::size_t k = 1; k <= 9; ++k) {
      const ConstRecordView v = rec.sub(V::Uitkeringen, k);
      // One missing item, institution or policy number, is enough. Each incomplete payment gives
      // its own 193.
      if (v.get(Vz::Uitkering) > 0 && (v.get(Vz::Instantie).empty() || v.get(Vz::Polisnummer).empty())) meld(193);
    }
  }

  // Pensions and annuities.
  namespace P = V::Pensioen;
  for (std::size_t k = 1; k <= 5; ++k) {
    const ConstRecordView p = rec.sub(V::Pensioenen, k);
    const std::int32_t bedrag = p.get(P::BedragPerJaar);
    const std::string polis = p.get(P::Polisnummer);
    const std::string start = p.get(P::StartOp);
    const std::string eind = p.get(P::EindigtOp);
    const std::string soort = p.get(P::AOfV);
    // Only a line with a positive amount, of an acquirer in the return, must be complete. A
    // missing start date gives 195 and skips the comparison with the date of death, but the end
    // date is still judged.
    if (bedrag > 0 && inAangifte) {
      if (polis.empty()) meld(194);
      if (start.empty())
        meld(195);
      else if (DatumEerder(start, overlijden))
        meld(196, start);
      if (!eind.empty() && DatumEerder(eind, overlijden)) meld(197, eind);
      // Independent of 197: an end date before the death on a line of kind "a" gives both
      // messages.
      if (!eind.empty() && soort == "a") meld(198, eind);
    }
    // Catches a line that has details but no amount. A wholly empty line stays silent, and so does
    // one with code 'a' or marked 'X' as refused. This also runs for acquirers outside the return.
    if (bedrag == 0 && !IsCode(soort, 'a') && !IsCode(p.get(P::Geweigerd), 'X') &&
        (!polis.empty() || !start.empty() || !eind.empty()))
      meld(199, polis, start, eind);
  }

  // Fictions and the pension company.
  namespace L = TLeveringRec;
  for (std::size_t k = 1; k <= 2; ++k) {
    const ConstRecordView b = rec.sub(V::Overnamebedingen, k);
    if (b.get(L::Waarde) > 0 && b.get(L::Omschrijving).empty()) meld(200);
  }
  if (rec.get(V::TweetrapsVerkrijging) == 0 && rec.get(V::TweetrapsTotaal) > 0) meld(201);
  if (rec.get(V::TweetrapsVerkrijging) > 0 && rd.AangifteKeuzes.get(Keuze::EerdereErfenis) != "j") meld(202);
  const std::string datum8c = rec.get(V::SchenkingsDatum8c);
  const std::int32_t bedrag8c = rec.get(V::SchenkingBedrag8c);
  // A gift date that is present is compared with the stored Datum180Dagen. A missing date beside
  // an amount gives 204, but for an acquirer in the return only in the mode VoorVerzenden; in
  // other modes it passes.
  if (!datum8c.empty() && DatumEerder(datum8c, rd.AangifteTeksten.get(Tekst::Datum180Dagen)))
    meld(203, datum8c);
  else if (datum8c.empty() && bedrag8c != 0 && (!inAangifte || c.modus == Modus::VoorVerzenden))
    meld(204);
  if (PartnerIsVerkrijger && !datum8c.empty() && bedrag8c != 0 && bedrag8c == rec.get(V::SchenkingPartnerDeel8c))
    meld(205);
  if (rec.get(V::PensioenBvBedrag) != 0) {
    if (rec.get(V::PensioenBvNaam).empty()) meld(206);
    const std::string rsin = rec.get(V::PensioenBvRsin);
    // An empty and an invalid number share rule 207; the number is passed along, so that part of
    // the message may be empty.
    if (rsin.empty() || !BSNOk(rsin)) meld(207, rsin);
  }
  // Compares the two groups at the same slot, which the search for duplicates above leaves out.
  // Doing so from group 0 only reports the pair once. Two empty numbers do not count as equal.
  if (g == 0) {
    const std::string nummer = StrTypes::FiscaalNummerNorm(bsn);
    const std::string partnerNummer =
        StrTypes::FiscaalNummerNorm(rd.Verkrijger(1, n).sub(V::Persoon).get(TPersoonRec::BSN));
    if (!nummer.empty() && nummer == partnerNummer) meld(208, nummer);
  }
  const std::int32_t erfenis = rd.AangifteTellers.get(Teller::Erfenis);
  // Without a positive total there is nothing to compare with, so an inheritance share is then not
  // reported.
  if (erfenis > 0 && rec.get(V::VerkrijgingErfenis) > erfenis)
    meld(209, Bedrag(rec.get(V::VerkrijgingErfenis)), Bedrag(erfenis));

  // Business succession.
  namespace B = TBedrijfsopvolgingRec;
  // Item e of the acquirer belongs to entry e of OndernemingTabel, so both must keep the same
  // numbering. With 500 acquired, a value of 400 and no request, the item gives both 210 and 211.
  for (int e = 1; e <= 10; ++e) {
    const ConstRecordView b = rec.sub(V::Bedrijfsopvolging, static_cast<std::size_t>(e));
    const std::int32_t vermogen = b.get(B::Verkregen);
    const std::int32_t waarde = rd.OndernemingTabel.entry(e).get(TOndernemingRec::WaardeOnderneming);
    const bool verzoek = b.is(B::VerzoektVrijstelling, 'j') || b.is(B::Conserverend, 'j');
    if (vermogen > waarde) meld(210, GetalStr(vermogen), GetalStr(waarde));
    if (vermogen > 0 && !verzoek) meld(211, GetalStr(vermogen));
    if (vermogen == 0 && verzoek) meld(212);
    if (vermogen < 0) meld(213, GetalStr(vermogen));
  }
}

}  // namespace

// Gives the shown number, not the slot: slot 2 of group 0 is "Verkrijger 3" when
// PartnerIsVerkrijger is set, otherwise "Verkrijger 2".
std::string VerkrijgerLabel(const ReturnData& rd, int g, int n) {
  const ConstRecordView persoon = rd.Verkrijger(g, n).sub(V::Persoon);
  return std::string(g == 0 ? "Verkrijger " : "Partner verkrijger ") + GetalStr(Volgnummer(n)) + " " +
         StrTypes::VoegNaamSamen(persoon.get(TPersoonRec::Voorletters), persoon.get(TPersoonRec::Tussenvoegsel),
                                 persoon.get(TPersoonRec::Achternaam));
}

// Group 0 is finished before group 1 starts, and this fixes the order of the messages.
void ControleerElkeVerkrijger(TControle& c) {
  for (int g = 0; g <= 1; ++g)
    for (int n = 1; n <= kVerkrijgerSlots; ++n)
      if (HeeftPartnerVerkrijger(c.rd, g, n)) ControleerVerkrijger(c, g, n);
}

}  // namespace checks
