// The 2021 return writer: the declarant, the persons for whom no return is
// made now, and the tax declaration of the surviving partner and of every
// acquirer with its legacies and contributions.
#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "returndata/calc/partnerflags.h"
#include "xbrl/return2021/erven2021.h"
#include "xbrl/return2021/erven2021_p.h"

using namespace returndata;
using namespace erven2021;

namespace {

namespace V = TVerkrijgerRec;

// The partner's amounts by their positions in AangifteTellers.
constexpr TellerIndex kLegatenVrijPartner{112};                    // +448
// The number behind each entry is the byte offset, four times the index: 112 lies at 448, so 452
// is index 113. This amount and kLegatenNietVrijPartner2 are sent as one sum in fact 16515.
constexpr TellerIndex kLegatenNietVrijPartner = Teller::LegatenNietVrijPartner;  // +452
constexpr TellerIndex kLegatenNietVrijPartner2 = Teller::LegaatVanAnderen;       // +544
constexpr TellerIndex kErfdeelTellerPartner = Teller::ErfdeelTellerPartner;      // +464
constexpr TellerIndex kErfdeelNoemerPartner = Teller::ErfdeelNoemerPartner;      // +468
// The share from which a negative kVruchtgebruikPartner is taken off before sending; with a value
// of 0 or more it is not read.
constexpr TellerIndex kErfdeelPartner = Teller::RekenWaarde;                     // +472
constexpr TellerIndex kVruchtgebruikVlagPartner{120};                            // +480
constexpr TellerIndex kVruchtgebruikPartner = Teller::WaardeVruchtVerzend;       // +516
constexpr TellerIndex kHeelVermogenIndex = Teller::AllesVerkrijgernr;            // +1256

// The heir fraction as written: never negative, a denominator of at least 1
// and a numerator not above the denominator.
void Erfdeel(std::int32_t tellerIn, std::int32_t noemerIn, std::int32_t& teller, std::int32_t& noemer) {
  // Worked cases: 5/4 becomes 4/4, 0/4 becomes 0/1, and 3/0 becomes 0/1. A negative numerator such
  // as -1/4 becomes 0/4, because the test for zero looks at the incoming numerator and not at the
  // raised one.
  teller = StrTypes::NietNegatief(tellerIn);
  noemer = StrTypes::NietNegatief(noemerIn);
  if (tellerIn == 0) noemer = 1;
  if (noemer == 0) {
    teller = 0;
    noemer = 1;
  }
  teller = StrTypes::Min(teller, noemer);
}

// A negative value "in connection with usufruct" is what the usufruct takes
// off the share (a bare owner's deduction for the partner's usufruct, or a
// negative value under another settlement). The return then sends the share
// netted with it in place of the fraction, as the printed return says ("Bij
// verzending gesaldeerd met verkrijging uit breukdeel"): 600,000 and
// -288,000 are sent as 312,000, the acquisition the computation taxes;
// never below 0.
std::int32_t BlootEigendom(std::int32_t erfdeel, std::int32_t negatieveWaarde) {
  // The value comes in with its minus sign, so adding it lowers the share: 100,000 and -130,000
  // would give -30,000 and are sent as 0.
  return StrTypes::NietNegatief(platform::checkedAdd(erfdeel, negatieveWaarde));
}

}  // namespace

// The acquirer who receives the entire capital: one index base for both
// tuples, the stored position minus the partner when the partner counts.
static bool OntvangtHeleVermogen(const ReturnData& rd, int g, int i) {
  // With the partner counted, stored position 3 means i = 2; without the partner it means i = 3.
  // The flag does not come from rd, so the outcome depends on more than the arguments. Entries
  // with g other than 0 never match.
  const std::int32_t partnerTelt = PartnerVerkrijgerVlag ? 1 : 0;
  return rd.AangifteKeuzes.get(Keuze::TestamentJN) == "j" && rd.AangifteKeuzes.get(Keuze::HeelVermogenJN) == "j" &&
         g == 0 && platform::checkedSub(rd.AangifteTellers.get(kHeelVermogenIndex), partnerTelt) == i;
}

// Writes the declarant as one tuple, with exactly one identifying number and one form of name.
// InSectie puts "Aangever: " in front of an error, without an entry number since regel is 0. The
// other writers below do not wrap themselves, so their errors pass to the caller as raised.
bool Terven2021::SchrijfAangever(unsigned tupleId) {
  return InSectie("Aangever", 0, [&] {
    const ConstRecordView p = rd_.Persoon(PersoonNr::Verzender);
    const std::string adviseur = rd_.AangifteTeksten.get(Tekst::VerzendIDnummer1);
    const std::string notaris = rd_.AangifteTeksten.get(Tekst::VerzendIDnummer2);
    if (!Push(tupleId)) return false;
    bool ok = true;
    // The order sets the priority: an adviser's number wins over a notary's, and the declarant's
    // own fiscal number is used only when both are empty. The first two are filled up to six
    // places, so "1234" goes out as "001234".
    if (!adviseur.empty())
      ok = Txt(*this, 16271, StrTypes::VulLinks(adviseur, '0', 6));
    else if (!notaris.empty())
      ok = Txt(*this, 16274, StrTypes::VulLinks(notaris, '0', 6));
    else
      ok = Txt(*this, 16273, StrTypes::FiscaalNummerNorm(p.get(TPersoonRec::BSN)));
    if (!ok) return false;
    const std::string instelling = p.get(TPersoonRec::NaamInstelling);
    // The name of an institution takes the place of all three parts of a personal name, even when
    // those are filled in.
    if (!instelling.empty())
      ok = Txt(*this, 16272, instelling);
    else
      ok = Txt(*this, 16270, p.get(TPersoonRec::Voorletters)) &&
           Txt(*this, 16276, p.get(TPersoonRec::Tussenvoegsel)) &&
           Txt(*this, 16275, p.get(TPersoonRec::Achternaam));
    return ok && Datum(*this, 16277, StrTypes::Vandaag()) && Pull(tupleId);
  });
}

// One chain of writes that stops at the first false, so Pull is reached only when each fact has
// succeeded. Fact 16494 comes straight from a stored choice here; for an acquirer it is worked out
// by OntvangtHeleVermogen.
bool Terven2021::SchrijfGeenAangifteLangstlevende(unsigned tupleId) {
  const ConstRecordView p = rd_.Persoon(PersoonNr::Langstlevende);
  return Push(tupleId) && Txt(*this, 16496, StrTypes::FiscaalNummerNorm(p.get(TPersoonRec::BSN))) &&
         Txt(*this, 16499, p.get(TPersoonRec::Voorletters)) &&
         Txt(*this, 16497, p.get(TPersoonRec::Tussenvoegsel)) &&
         Txt(*this, 16498, p.get(TPersoonRec::Achternaam)) &&
         Ind(*this, 16494, rd_.AangifteKeuzes.get(Keuze::Keuze59) == "j") && Pull(tupleId);
}

// Uses the same fact numbers as the partner's version above, and adds 16500 for a name in one
// piece and 16495 for the answer in LegitiemePortie.
bool Terven2021::SchrijfGeenAangifteVerkrijger(int g, int i, unsigned tupleId) {
  const ConstRecordView rec = rd_.Verkrijger(g, i);
  const ConstRecordView p = rec.sub(V::Persoon);
  if (!Push(tupleId) || !Txt(*this, 16496, StrTypes::FiscaalNummerNorm(p.get(TPersoonRec::BSN)))) return false;
  bool ok = true;
  // Either a birth date or initials is enough to write the name in three parts.
  // SchrijfAangifteVerkrijger looks at the birth date alone, so an entry with initials only is
  // named differently there.
  if (!p.get(TPersoonRec::Geboortedatum).empty() || !p.get(TPersoonRec::Voorletters).empty())
    ok = Txt(*this, 16499, p.get(TPersoonRec::Voorletters)) &&
         Txt(*this, 16497, p.get(TPersoonRec::Tussenvoegsel)) && Txt(*this, 16498, p.get(TPersoonRec::Achternaam));
  else
    ok = Txt(*this, 16500, p.get(TPersoonRec::Achternaam));
  return ok && Ind(*this, 16494, OntvangtHeleVermogen(rd_, g, i)) &&
         Ind(*this, 16495, rec.get(V::LegitiemePortie) == "j") && Pull(tupleId);
}

// Writes one acquirer: name and number, relation, share and amounts, then the number of the
// partner, the legacies and the contributions. The last two open tuples of their own while this
// one is still open, so they must come before the closing Pull.
bool Terven2021::SchrijfAangifteVerkrijger(int g, int i, unsigned tupleId) {
  const ConstRecordView rec = rd_.Verkrijger(g, i);
  const ConstRecordView p = rec.sub(V::Persoon);
  if (!Push(tupleId)) return false;
  bool ok = true;
  if (!p.get(TPersoonRec::Geboortedatum).empty())
    ok = Txt(*this, 16510, p.get(TPersoonRec::Voorletters)) &&
         Txt(*this, 16517, p.get(TPersoonRec::Tussenvoegsel)) &&
         Txt(*this, 16502, p.get(TPersoonRec::Achternaam)) &&
         Datum(*this, 16516, p.get(TPersoonRec::Geboortedatum));
  else
    ok = Txt(*this, 16514, p.get(TPersoonRec::Achternaam));
  if (!ok) return false;
  const std::string legitiem = rec.get(V::LegitiemePortie);
  // HeelVermogenEen decides this mark for both kinds of declaration: "a" is needed here and "j"
  // for the partner, so one return cannot set 16519 for both. Fact 16520 is asked for only when an
  // answer was given, which keeps "no" apart from "not answered".
  if (!(Txt(*this, 16513, StrTypes::FiscaalNummerNorm(p.get(TPersoonRec::BSN))) &&
        Ind(*this, 16519,
            OntvangtHeleVermogen(rd_, g, i) && rd_.AangifteKeuzes.get(Keuze::HeelVermogenEen) == "a") &&
        Txt(*this, 16509, RelatieCode(rec.get(V::Categorie))) &&
        Ind(*this, 16520, legitiem == "j", !legitiem.empty())))
    return false;

  std::int32_t teller = 0, noemer = 0;
  Erfdeel(rec.get(V::ErfdeelTeller), rec.get(V::ErfdeelNoemer), teller, noemer);
  std::int32_t waarde = rec.get(V::ClWaardeVruchtVerzend);
  std::int32_t vlag = rec.get(V::VruchtgebruikAftrekVlag);
  // A negative value switches from fraction to netted amount. With a share of 200,000, a value of
  // -50,000 and a fraction of 1/4, the facts become 150,000 for 16508, 0 for 16506, 4 for 16521
  // and false for 16522. Leaving the numerator in place would state the share twice.
  if (waarde < 0) {
    teller = 0;
    waarde = BlootEigendom(rec.get(V::clWaardeTotVerk2), waarde);
    vlag = 0;
  }
  // The numerator is passed with nulBlijft because 0 is a regular outcome for it, also after the
  // netting above. The denominator can do without, since Erfdeel never returns less than 1.
  if (!(Bedr(*this, 16508, waarde) && Bedr(*this, 16506, teller, true) && Bedr(*this, 16521, noemer) &&
        Ind(*this, 16522, vlag == 1) && Bedr(*this, 16503, rec.get(V::LegatenVrij)) &&
        Bedr(*this, 16515,
             StrTypes::NietNegatief(platform::checkedAdd(rec.get(V::Legaten1), rec.get(V::Legaten2)))) &&
        Ind(*this, 16518, rec.get(V::UitstelBetaling) == "j")))
    return false;
  // 1 - g swaps the groups 0 and 1, so g must be one of these two. An empty number there means
  // that 16504 is left out.
  const ConstRecordView ander = rd_.Verkrijger(1 - g, i);  // the partner at the same number
  const std::string partnerNummer = ander.sub(V::Persoon).get(TPersoonRec::BSN);
  if (!partnerNummer.empty())
    if (!Txt(*this, 16504, StrTypes::FiscaalNummerNorm(partnerNummer))) return false;
  if (!SchrijfLegaten(g, i)) return false;
  // Entries are numbered from 1. A row without a positive amount is skipped and does not end the
  // loop, so gaps between filled rows do no harm.
  for (int k = 1; k <= 10; ++k) {
    const ConstRecordView inbreng = rec.sub(V::InTeBrengen, static_cast<std::size_t>(k));
    const std::int32_t bedrag = inbreng.get(TInbrengRec::Waarde);
    if (bedrag > 0 && !SchrijfInbreng(bedrag, inbreng.get(TInbrengRec::Omschrijving))) return false;
  }
  return Pull(tupleId);
}

// Follows the same pattern as SchrijfAangifteVerkrijger, but takes the amounts from
// AangifteTellers and the contributions from InbrengTabel instead of an acquirer's record.
bool Terven2021::SchrijfAangifteLangstlevende(unsigned tupleId) {
  const ConstRecordView p = rd_.Persoon(PersoonNr::Langstlevende);
  const auto& t = rd_.AangifteTellers;
  const auto& k = rd_.AangifteKeuzes;
  if (!(Push(tupleId) && Txt(*this, 16510, p.get(TPersoonRec::Voorletters)) &&
        Txt(*this, 16517, p.get(TPersoonRec::Tussenvoegsel)) && Txt(*this, 16502, p.get(TPersoonRec::Achternaam)) &&
        Datum(*this, 16516, p.get(TPersoonRec::Geboortedatum)) &&
        Txt(*this, 16513, StrTypes::FiscaalNummerNorm(p.get(TPersoonRec::BSN)))))
    return false;
  const std::string soort = rd_.AangifteTeksten.get(Tekst::Partnersituatie);
  std::string code;
  // Situations "1" and "2" share one code. Situation "3" splits on Samenwoon: "1" gives 065H with
  // the date from DatumAkte, anything else gives 065 with 16511. These extra facts are written
  // before the code itself. For another situation the code stays empty, which also rules out the
  // date of the conditions below.
  if (soort == "1" || soort == "2") {
    code = "01P";
  } else if (soort == "3") {
    if (k.get(Keuze::Samenwoon) == "1") {
      code = "065H";
      if (!(Ind(*this, 16512, true) && Datum(*this, 16507, rd_.AangifteTeksten.get(Tekst::DatumAkte)))) return false;
    } else {
      code = "065";
      if (!Ind(*this, 16511, true)) return false;
    }
  }
  if (!Txt(*this, 16509, code)) return false;
  const std::string huwelijk = k.get(Keuze::Huwelijksvoorwaarden);
  const std::string voorwaardenDatum = rd_.AangifteTeksten.get(Tekst::DatumVoorwaarden);
  if (code == "01P" && (huwelijk == "j" || huwelijk == "a") && !voorwaardenDatum.empty())
    if (!Datum(*this, 16505, voorwaardenDatum)) return false;

  std::int32_t teller = 0, noemer = 0;
  Erfdeel(t.get(kErfdeelTellerPartner), t.get(kErfdeelNoemerPartner), teller, noemer);
  std::int32_t waarde = t.get(kVruchtgebruikPartner);
  const std::int32_t vlag = t.get(kVruchtgebruikVlagPartner);
  // The same netting as for an acquirer, with kErfdeelPartner as the share: 400,000 and -150,000
  // are sent as 250,000 with numerator 0.
  if (waarde < 0) {
    teller = 0;
    waarde = BlootEigendom(t.get(kErfdeelPartner), waarde);
  }
  // The order of the chain is the order of writing. The pair -1, -1 makes SchrijfLegaten read the
  // partner's own tables, and the lambda is called on the spot so that its loop runs only after
  // all earlier writes succeeded and before Pull.
  return Bedr(*this, 16508, waarde) && Ind(*this, 16522, vlag == 1) && Bedr(*this, 16506, teller, true) &&
         Bedr(*this, 16521, noemer) &&
         Ind(*this, 16519, k.get(Keuze::TestamentJN) == "j" && k.get(Keuze::HeelVermogenEen) == "j") &&
         Bedr(*this, 16503, t.get(kLegatenVrijPartner)) &&
         Bedr(*this, 16515, platform::checkedAdd(t.get(kLegatenNietVrijPartner), t.get(kLegatenNietVrijPartner2))) &&
         Ind(*this, 16518, k.get(Keuze::UitstelBetalingPartner) == "j") && SchrijfLegaten(-1, -1) && [&] {
           for (int n = 1; n <= 10; ++n) {
             const ConstRecordView inbreng = rd_.InbrengTabel.entry(n);
             const std::int32_t bedrag = inbreng.get(TInbrengRec::Waarde);
             if (bedrag > 0 && !SchrijfInbreng(bedrag, inbreng.get(TInbrengRec::Omschrijving))) return false;
           }
           return true;
         }() && Pull(tupleId);
}

// A negative g stands for the partner, and i is then not used. Having nothing to write counts as
// success; false comes only from a failed write.
bool Terven2021::SchrijfLegaten(int g, int i) {
  if (g < 0) {
    // The two tables have different record layouts. The flag given to SchrijfLegaat must match the
    // table, because it decides which fields are read.
    for (int n = 1; n <= 10; ++n) {
      const ConstRecordView l = rd_.LegatenNalatenschapTabel.entry(n);
      if (l.get(TLegaatRec::Waarde) > 0 && !SchrijfLegaat(l, false)) return false;
    }
    for (int n = 1; n <= 10; ++n) {
      const ConstRecordView l = rd_.LegatenAndereVerkrijgersTabel.entry(n);
      if (l.get(TLegaatLastRec::Waarde) > 0 && !SchrijfLegaat(l, true)) return false;
    }
    return true;
  }
  const ConstRecordView rec = rd_.Verkrijger(g, i);
  using platform::checkedAdd;
  // The marked legacies are counted in, so an acquirer whose other totals are all 0 still gets
  // past the early return when only marked ones exist.
  const std::int32_t som =
      checkedAdd(checkedAdd(checkedAdd(checkedAdd(rec.get(V::LegatenVrij), rec.get(V::Legaten1)), rec.get(V::Legaten2)),
                            rec.get(V::GemarkeerdeLegaten)),
                 rec.get(V::GemarkeerdeLegatenAnderen));
  if (som == 0) return true;
  // Each list is opened on its own totals. With clTotLegaat and GemarkeerdeLegaten at 0 and
  // GemarkeerdeLegatenAnderen at 2,500, this list is passed over and only the second one is read.
  if (checkedAdd(rec.get(V::clTotLegaat), rec.get(V::GemarkeerdeLegaten)) != 0)
    for (int n = 1; n <= 10; ++n) {
      const ConstRecordView l = rec.sub(V::Legaten, static_cast<std::size_t>(n));
      if (l.get(TLegaatRec::Waarde) > 0 && !SchrijfLegaat(l, false)) return false;
    }
  if (checkedAdd(rec.get(V::Legaten2), rec.get(V::GemarkeerdeLegatenAnderen)) != 0)
    for (int n = 1; n <= 10; ++n) {
      const ConstRecordView l = rec.sub(V::LegatenAnderen, static_cast<std::size_t>(n));
      if (l.get(TLegaatLastRec::Waarde) > 0 && !SchrijfLegaat(l, true)) return false;
    }
  return true;
}

// Writes one legacy in its own tuple inside the open tuple of the partner or acquirer. Callers
// have already dropped rows without a positive value.
bool Terven2021::SchrijfLegaat(ConstRecordView l, bool lastVanAnder) {
  if (!Push(16526)) return false;
  bool ok = true;
  if (lastVanAnder) {
    // Only this kind carries a fiscal number, in 16527, and its 16530 is fixed at false instead of
    // read from the record. Fact 16528 is the reverse of Geweigerd: it is true unless the field
    // equals the refusal letter held in the return data.
    ok = Bedr(*this, 16531, l.get(TLegaatLastRec::Waarde), true) &&
         Txt(*this, 16529, l.get(TLegaatLastRec::Omschrijving)) &&
         Txt(*this, 16527, StrTypes::FiscaalNummerNorm(l.get(TLegaatLastRec::BsnVerkrijger))) &&
         Ind(*this, 16530, false) && Ind(*this, 16528, l.get(TLegaatLastRec::Geweigerd) != rd_.WeigeringsLetter);
  } else {
    ok = Bedr(*this, 16531, l.get(TLegaatRec::Waarde), true) && Txt(*this, 16529, l.get(TLegaatRec::Omschrijving)) &&
         Ind(*this, 16530, l.get(TLegaatRec::VrijVanRechten) == "j") &&
         Ind(*this, 16528, l.get(TLegaatRec::Geweigerd) != rd_.WeigeringsLetter);
  }
  return ok && Pull(16526);
}

// Takes plain values rather than a record, so the partner's table and an acquirer's entries can
// share it. Both callers pass only amounts above 0.
bool Terven2021::SchrijfInbreng(std::int32_t bedrag, const std::string& omschrijving) {
  return Push(16523) && Bedr(*this, 16525, bedrag, true) && Txt(*this, 16524, omschrijving) && Pull(16523);
}
