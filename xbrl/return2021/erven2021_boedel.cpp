// The 2021 return writer: the estate items (dwellings, real estate, estates
// under the scenery-protection law, collected rubric lines,
// undivided estates, business entries, mortgages, debts and gifts).
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "returndata/calc/business.h"
#include "returndata/calc/partnerflags.h"
#include "xbrl/return2021/erven2021.h"
#include "xbrl/return2021/erven2021_p.h"

using namespace returndata;
using namespace erven2021;

namespace {

namespace OZ = TOnroerendeZaakRec;
namespace OND = TOndernemingRec;
namespace WS = TWaardeSplitsing;

// The byte offset noted behind each index is the index times four: 115 x 4 = 460, 118 x 4 = 472
// and 119 x 4 = 476. Index and note have to change together.
constexpr TellerIndex kKasAanwezig{115};     // short +460
constexpr TellerIndex kKasPrive{118};        // short +472
constexpr TellerIndex kKasGemeenschap{119};  // short +476

// The partner share of a collected line: private plus community part.
std::int32_t PartnerDeel(const TSpecificatieLijstRegel& r) {
  // The parts are added with checkedAdd because plain signed overflow is undefined in C++. A
  // private part of 300 and a community part of 200 give a share of 500. The writers below derive
  // this sum instead of reading a stored total, so it agrees with the two parts sent beside it.
  return platform::checkedAdd(r.PriveDeel, r.GemeenschapDeel);
}

}  // namespace

// Writes the sections in a fixed order and stops at the first one that reports false. The sections
// fed from collected lines share regels_: each clears the list, fills it and writes it out before
// the next one starts, so their steps must not be interleaved. The numbered sections walk table
// entries from 1; whether a blank entry yields nothing or an empty tuple is decided by the writer
// that is called.
bool Terven2021::SchrijfBoedel() {
  if (!InSectie("Eigen woning", 0, [&] { return SchrijfEigenWoning(); })) return false;
  // This loop and the next one read the same 50 entries of the real estate table. An entry of type
  // "3" with a positive WozWaarde and status "1" or "2" therefore appears in both sections.
  for (int n = 1; n <= 50; ++n)
    if (!InSectie("Onroerende zaken", n, [&] { return SchrijfOnroerendeZaak(n, 16323); })) return false;
  for (int n = 1; n <= 50; ++n)
    if (!InSectie("Landgoederen", n, [&] { return SchrijfLandgoed(n, 16287); })) return false;
  for (int n = 1; n <= 13; ++n)
    if (!InSectie("Bedrijfsopvolgingsfaciliteit onderneming " + std::to_string(n), 0, [&] {
          // The tuple is wanted only if somebody applies for the facility. VulBorWerkrecords fills
          // the shared work records as a side effect; a count of 0 makes the left side true, so
          // the section succeeds and the writer is not called. The order of the two operands
          // matters.
          return VulBorWerkrecords(n) <= 0 || SchrijfBedrijfsopvolging(n, 16185);
        }))
      return false;
  if (!InSectie("Roerende zaken", 0, [&] {
        // regels_ is a member and outlives this section, so it is emptied before it is filled. The
        // number returned by the collecting routine bounds the loop below.
        regels_.Wis();
        const int aantal = VerzamelRoerendeZaken(rd_, regels_, 1);
        for (int n = 1; n <= aantal; ++n)
          if (!InSectie("Roerende zaken", n, [&] { return SchrijfRoerendeZaak(n, 16431); })) return false;
        return true;
      }))
    return false;
  // The two texts are the rubrics whose lines are merged into one section. An empty second text,
  // as here and for "Overige bezittingen", means there is only one rubric to collect.
  if (!SchrijfVerzameldeRegels("Banktegoeden", 16115, "340.00", "", &Terven2021::SchrijfBanktegoed)) return false;
  if (!InSectie("Contant geld", 0, [&] {
        const auto& kort = rd_.AangifteBedragenKort;
        // A cash counter of 0 rules out both amounts. The community part also needs PartnerVlag:
        // with cash present but no partner, only the private part 16032 remains.
        const bool kas = kort.get(kKasAanwezig) != 0;
        return Bedr(*this, 16031, kort.get(kKasGemeenschap), false, kas && PartnerVlag) &&
               Bedr(*this, 16032, kort.get(kKasPrive), false, kas);
      }))
    return false;
  if (!SchrijfVerzameldeRegels("Effectenrekeningen", 16402, "350.00", "350.10", &Terven2021::SchrijfEffectenrekening))
    return false;
  if (!SchrijfVerzameldeRegels("Vorderingen", 16457, "360.10", "360.20", &Terven2021::SchrijfVordering)) return false;
  for (int n = 1; n <= 10; ++n)
    if (!InSectie("Onverdeelde boedels", n, [&] { return SchrijfOnverdeeldeBoedel(n, 16392); })) return false;
  if (!SchrijfVerzameldeRegels("Overige bezittingen", 16437, "370.10", "", &Terven2021::SchrijfOverigBezit))
    return false;
  // Business entries: holdings without the facility, with it, enterprises,
  // then the separated private assets that carry a value.
  auto onderneming = [&](int n) {
    // One lambda serves the three index ranges below, so they share a section name and a tuple id.
    // The number given to the section is the table index, which does not restart for each range.
    return InSectie("Ondernemingen", n, [&] { return SchrijfOnderneming(n, 16160); });
  };
  // The tuples come out in the order of these loops, so entry 21 precedes entry 1.
  for (int n = 21; n <= 40; ++n)
    if (!onderneming(n)) return false;
  for (int n = 1; n <= 10; ++n)
    if (!onderneming(n)) return false;
  // Unlike the two ranges above, these entries are tested before a section is entered: amounts 50
  // and 51 must add up to more than 0. With 0 and 0 nothing is opened here, whereas a blank entry
  // 5 still gets a tuple that SchrijfOnderneming opens and closes.
  for (int n = 11; n <= 13; ++n) {
    const ConstRecordView ond = rd_.OndernemingTabel.entry(n);
    if (platform::checkedAdd(OndBedrag(ond, 50), OndBedrag(ond, 51)) > 0 && !onderneming(n)) return false;
  }
  if (!SchrijfSchuldTotalen()) return false;
  for (int n = 1; n <= 10; ++n)
    if (!InSectie("Hypotheken", n, [&] { return SchrijfHypotheek(n, 16381); })) return false;
  for (int n = 1; n <= 10; ++n)
    if (!InSectie("Schulden aan erfgenamen eerder overleden partner", n,
                  [&] { return SchrijfSchuldEerderOverledene(n, 16343); }))
      return false;
  for (int n = 1; n <= 40; ++n)
    if (!InSectie("Schenkingen op papier", n, [&] { return SchrijfSchenkingOpPapier(n, 16363); })) return false;
  return SchrijfVerzameldeRegels("Overige schulden", 16357, "630.20", "630.30", &Terven2021::SchrijfOverigeSchuld);
}

// Runs one section of collected lines: gather, check the number, write line by line. The writer
// comes in as a member pointer and receives a position in regels_, not the line itself, so it
// depends on the list keeping this fill until the loop ends. The section name is used twice, with
// 0 for the whole and with n for a single line.
bool Terven2021::SchrijfVerzameldeRegels(const char* sectie, unsigned tupleId, const std::string& rubriek1,
                                         const std::string& rubriek2, bool (Terven2021::*schrijf)(int, unsigned)) {
  return InSectie(sectie, 0, [&] {
    // The same counter goes to both collecting calls, so the lines of both rubrics form one
    // numbered list. Three lines of "350.00" followed by two of "350.10" are written as 1 to 5.
    int aantal = 0;
    regels_.Wis();
    VerzamelSpecificatieregels(rd_, regels_, rubriek1, aantal, kMaxRegels);
    if (!rubriek2.empty()) VerzamelSpecificatieregels(rd_, regels_, rubriek2, aantal, kMaxRegels);
    // The number is checked before the loop, so the verdict falls before a line of this section
    // has been written.
    ControleerAantal(sectie, aantal);
    for (int n = 1; n <= aantal; ++n)
      if (!InSectie(sectie, n, [&] { return (this->*schrijf)(n, tupleId); })) return false;
    return true;
  });
}

// ---------------------------------------------------------------------------
// Dwellings and real estate

bool Terven2021::SchrijfEigenWoning() {
  // The own dwelling uses tuple 16323, like the other real estate, with fixed indicators: 16339
  // and 16334 true, 16325 false. SchrijfOnroerendeZaak sends 16334 as false, so that indicator
  // tells the two apart. Only entry 1 of the table is read.
  const ConstRecordView w = rd_.EigenWoningTabel.entry(1);
  // No positive value means there is nothing to report, which counts as success; returning false
  // here would end SchrijfBoedel.
  if (w.get(TEigenWoningRec::WozGebruikt) <= 0) return true;
  const ConstRecordView split = w.sub(TEigenWoningRec::Waardesplitsing);
  const std::int32_t canon = w.get(TEigenWoningRec::Erfpachtcanon);
  const std::string einde = w.get(TEigenWoningRec::KgEinddatumErfpacht);
  // The && chain fixes the order of writing, and the first call that fails skips the ones after
  // it. The end date of the ground lease is tied to a positive canon as well as to a filled date,
  // so with a canon of 0 even a filled date is left out.
  return Push(16323) && Ind(*this, 16339, true) && Ind(*this, 16334, true) && Ind(*this, 16325, false) &&
         Bedr(*this, 16327, w.get(TEigenWoningRec::WozGebruikt)) && Bedr(*this, 16332, canon) &&
         Datum(*this, 16324, einde, canon > 0 && !einde.empty()) && Bedr(*this, 16335, Split(split, 7)) &&
         Bedr(*this, 16338, Split(split, 6)) && Bedr(*this, 16333, Split(split, 5)) &&
         Bedr(*this, 16341, Split(split, 2)) && SchrijfAdres(w.sub(TEigenWoningRec::Adres), 0) &&
         Ind(*this, 16337, w.get(TEigenWoningRec::ErgServiceFlat) == "j") && Pull(16323);
}

bool Terven2021::SchrijfOnroerendeZaak(int n, unsigned tupleId) {
  const ConstRecordView oz = rd_.OnroerendeZaakTabel.entry(n);
  // An entry without a positive value is passed over without opening a tuple. This also covers the
  // unused entries among the 50 that the caller walks.
  if (oz.get(OZ::WozWaarde) <= 0) return true;
  const std::string soort = oz.get(OZ::ErgTypeOnroer);
  const std::string verhuur = oz.get(OZ::ErgVerhuurd);
  // Type "1" is a dwelling. Types "1" and "2" both set 16339 and only "2" sets 16325; another
  // type, such as the "3" of an estate, sends both as false.
  const bool woning = soort == "1";
  const std::int32_t canon = oz.get(OZ::Erfpachtcanon);
  const std::string einde = oz.get(OZ::KgErfpachtDatum);
  const ConstRecordView split = oz.sub(OZ::Waardesplitsing);
  // The rental elements depend on type and letter together. For type "1", letter "g" sends 16336
  // as true without areas, and letter "d" sends it as false along with the areas 16340 and 16331;
  // another letter leaves out all three. The rent 16328 and the indicator 16342 need type "1" but
  // no particular letter.
  if (!(Push(tupleId) && Ind(*this, 16339, soort == "1" || soort == "2") && Ind(*this, 16334, false) &&
        Ind(*this, 16325, soort == "2") && Bedr(*this, 16327, oz.get(OZ::WozWaarde)) && Bedr(*this, 16332, canon) &&
        Datum(*this, 16324, einde, canon > 0 && !einde.empty()) &&
        Ind(*this, 16336, verhuur == "g", woning && (verhuur == "g" || verhuur == "d")) &&
        Bedr(*this, 16340, oz.get(OZ::KgVierkantMeterstotaal), false, woning && verhuur == "d") &&
        Bedr(*this, 16331, oz.get(OZ::KgVierkantMeters), false, woning && verhuur == "d") &&
        Bedr(*this, 16328, oz.get(OZ::KgHuurbedragOnroer), true, woning) &&
        Ind(*this, 16342, oz.get(OZ::ERgPuntenSysteem) == "j", woning) && Bedr(*this, 16335, Split(split, 7)) &&
        Bedr(*this, 16338, Split(split, 6)) && Bedr(*this, 16333, Split(split, 5)) &&
        Bedr(*this, 16341, Split(split, 2)) && SchrijfAdres(oz.sub(OZ::Adres), 0) &&
        Txt(*this, 16326, VoegNamenSamen(oz.get(OZ::KgKadastraal.at(1)), oz.get(OZ::KgKadastraal.at(2))))))
    return false;
  const std::string koppeling = oz.get(OZ::ErgTBSAAN);
  // Only links "1" and "2" tie the building to a business entry; with another value the tuple
  // closes without a name and number of a business.
  if (koppeling == "1" || koppeling == "2") {
    std::int32_t b = oz.get(OZ::KgTbSPandNr);
    // Link "2" counts from the sixth entry: number 3 becomes entry 8, whereas link "1" keeps entry
    // 3. SchrijfBedrijfsopvolging applies the same shift in reverse, so the 5 has to be the same
    // in both places.
    if (koppeling == "2") b = platform::checkedAdd(b, 5);
    // The number comes from the return data and is about to be used as an index, so it is held
    // against the table size first. A number outside 1 to kAantal ends in an exception that names
    // it, not in a false result.
    if (b < 1 || b > static_cast<std::int32_t>(OND::kAantal))
      throw EZylFouten("ondernemingsnummer " + std::to_string(b) + " bestaat niet");
    const ConstRecordView ond = rd_.OndernemingTabel.entry(b);
    // The fiscal number is normalised like every other identification number.
    if (!(Txt(*this, 16330, ond.get(OND::Naam)) &&
          Txt(*this, 16329, StrTypes::FiscaalNummerNorm(ond.get(OND::Rsin)))))
      return false;
  }
  return Pull(tupleId);
}

bool Terven2021::SchrijfLandgoed(int n, unsigned tupleId) {
  const ConstRecordView oz = rd_.OnroerendeZaakTabel.entry(n);
  const std::string status = oz.get(OZ::ErgLandgoederen);
  // Other types, and type "3" without status "1" or "2", succeed without a tuple. The status also
  // chooses between two elements further down: "1" goes with the decision number 16307, "2" with
  // the application date 16306.
  if (oz.get(OZ::ErgTypeOnroer) != "3" || (status != "1" && status != "2")) return true;
  if (!(Push(tupleId) && Txt(*this, 16293, oz.get(OZ::KgNaamLandGoed)) &&
        Ind(*this, 16295, oz.get(OZ::ErgLandgoedOpengesteld) == "j") &&
        Ind(*this, 16288, oz.get(OZ::ErgKomtVOortAPV) == "j") &&
        Txt(*this, 16289, VoegNamenSamen(oz.get(OZ::KgKadastraal.at(1)), oz.get(OZ::KgKadastraal.at(2)))) &&
        Ind(*this, 16290, status == "1") && Txt(*this, 16307, oz.get(OZ::KgBeschikkingsnummer), status == "1") &&
        Datum(*this, 16306, oz.get(OZ::KGDatumAanvraag), status == "2") &&
        Bedr(*this, 16291, oz.get(OZ::LandgoedRij1a), true) && Bedr(*this, 16292, oz.get(OZ::LandgoedRij2a), true) &&
        Bedr(*this, 16294, oz.get(OZ::LandgoedRij2b), true) && Bedr(*this, 16305, oz.get(OZ::LandgoedRij1b), true) &&
        SchrijfAdres(oz.sub(OZ::Adres), 0)))
    return false;
  // The ids are matched by position, so their order has to follow the members of PersoonIds.
  static constexpr PersoonIds kIds{16302, 16303, 16299, 16298, 16300, 16304};
  // Both groups are visited for one i before i moves on, so the order is 1/0, 1/1, 2/0, 2/1. The
  // share is read from the acquirer's own sub-record for estate n.
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g) {
      const ConstRecordView rec = rd_.Verkrijger(g, i);
      const ConstRecordView deel = rec.sub(TVerkrijgerRec::Landgoederen, static_cast<std::size_t>(n));
      const std::int32_t teller = deel.get(TLandgoedDeelRec::Teller);
      const std::int32_t noemer = deel.get(TLandgoedDeelRec::Noemer);
      // A share counts only if both halves of the fraction are positive: 1 over 4 gives a tuple
      // 16296, while 0 over 4 and 1 over 0 give none.
      if (teller <= 0 || noemer <= 0) continue;
      if (!(Push(16296) && SchrijfPersoon(rec.sub(TVerkrijgerRec::Persoon), kIds, true, false) &&
            Bedr(*this, 16301, teller, true) && Bedr(*this, 16297, noemer) && Pull(16296)))
        return false;
    }
  return Pull(tupleId);
}

// ---------------------------------------------------------------------------
// Collected lines

bool Terven2021::SchrijfRoerendeZaak(int n, unsigned tupleId) {
  // n is the 1-based position in the shared list. The reference points into regels_, so the list
  // must not be refilled while this line is being written.
  const auto& r = regels_[n];
  return Push(tupleId) && Txt(*this, 16432, r.Omschrijving) && Bedr(*this, 16434, PartnerDeel(r)) &&
         Bedr(*this, 16436, r.GemeenschapDeel) && Bedr(*this, 16433, r.PriveDeel) && Bedr(*this, 16435, r.Waarde) &&
         Pull(tupleId);
}

bool Terven2021::SchrijfBanktegoed(int n, unsigned tupleId) {
  // The community part is sent without regard to PartnerVlag, as in SchrijfRoerendeZaak; the four
  // writers that follow do tie it to that flag.
  const auto& r = regels_[n];
  return Push(tupleId) && Txt(*this, 16118, r.Omschrijving) && Bedr(*this, 16120, r.Waarde) &&
         Bedr(*this, 16117, PartnerDeel(r), true) && Bedr(*this, 16116, r.GemeenschapDeel) &&
         Bedr(*this, 16119, r.PriveDeel) && Pull(tupleId);
}

bool Terven2021::SchrijfEffectenrekening(int n, unsigned tupleId) {
  const auto& r = regels_[n];
  // The flag governs the community part alone. The partner share and the private part are sent in
  // either case.
  const bool p = PartnerVlag;
  return Push(tupleId) && Txt(*this, 16405, r.Omschrijving) && Bedr(*this, 16403, r.Waarde) &&
         Bedr(*this, 16406, r.GemeenschapDeel, false, p) && Bedr(*this, 16404, PartnerDeel(r)) &&
         Bedr(*this, 16407, r.PriveDeel) && Pull(tupleId);
}

bool Terven2021::SchrijfVordering(int n, unsigned tupleId) {
  const auto& r = regels_[n];
  const bool p = PartnerVlag;
  // RenteKenmerken is a set of letters, each looked up anywhere in the text. "BV" or "VB" sets
  // both indicators and an empty text sets neither.
  const bool betaald = r.RenteKenmerken.find('B') != std::string::npos;
  const bool variabel = r.RenteKenmerken.find('V') != std::string::npos;
  return Push(tupleId) && Txt(*this, 16463, r.Omschrijving) && Bedr(*this, 16460, r.Waarde) &&
         Bedr(*this, 16461, r.GemeenschapDeel, false, p) && Bedr(*this, 16458, PartnerDeel(r)) &&
         Bedr(*this, 16459, r.PriveDeel) && Dec(*this, 16466, r.RentePercentage) && Ind(*this, 16467, betaald) &&
         Ind(*this, 16464, variabel) && Ind(*this, 16465, r.DirectOpeisbaar == 1) &&
         Txt(*this, 16462, RenteSoortCode(r.RenteSoort)) && Pull(tupleId);
}

bool Terven2021::SchrijfOverigBezit(int n, unsigned tupleId) {
  // The values follow the same order as in SchrijfEffectenrekening, but the ids do not ascend with
  // it: 16442 for the partner share precedes 16441 for the private part.
  const auto& r = regels_[n];
  const bool p = PartnerVlag;
  return Push(tupleId) && Txt(*this, 16439, r.Omschrijving) && Bedr(*this, 16438, r.Waarde) &&
         Bedr(*this, 16440, r.GemeenschapDeel, false, p) && Bedr(*this, 16442, PartnerDeel(r)) &&
         Bedr(*this, 16441, r.PriveDeel) && Pull(tupleId);
}

bool Terven2021::SchrijfOverigeSchuld(int n, unsigned tupleId) {
  const auto& r = regels_[n];
  const bool p = PartnerVlag;
  return Push(tupleId) && Txt(*this, 16360, r.Omschrijving) && Bedr(*this, 16359, r.Waarde) &&
         Bedr(*this, 16358, r.GemeenschapDeel, false, p) && Bedr(*this, 16361, PartnerDeel(r)) &&
         Bedr(*this, 16362, r.PriveDeel) && Pull(tupleId);
}

// ---------------------------------------------------------------------------
// Undivided estates and business entries

bool Terven2021::SchrijfOnverdeeldeBoedel(int n, unsigned tupleId) {
  const ConstRecordView b = rd_.OnverdeeldeBoedelTabel.entry(n);
  const ConstRecordView split = b.sub(TOnverdeeldeBoedelRec::Waardesplitsing);
  // The tuple is opened before the entry is judged, so a blank entry still produces an opened and
  // closed tuple with nothing in it.
  if (!Push(tupleId)) return false;
  // The test is on nonzero, so a negative amount is written too; SchrijfSchenkingOpPapier asks for
  // a positive one.
  if (Split(split, 2) != 0) {
    const ConstRecordView p = b.sub(TOnverdeeldeBoedelRec::Persoon);
    const std::string nummer = p.get(TPersoonRec::BSN);
    // The number is sent in normalised form, but the eleven test looks at the text as stored. A
    // number that fails leaves only 16394 out; the name and the date of birth stay.
    if (!(Bedr(*this, 16397, Split(split, 2)) && Bedr(*this, 16399, Split(split, 7)) &&
          Bedr(*this, 16398, Split(split, 6), true) && Bedr(*this, 16400, Split(split, 5)) &&
          Datum(*this, 16393, p.get(TPersoonRec::Geboortedatum)) &&
          Txt(*this, 16395, p.get(TPersoonRec::Voorletters)) &&
          Txt(*this, 16396, p.get(TPersoonRec::Tussenvoegsel)) &&
          Txt(*this, 16401, p.get(TPersoonRec::Achternaam)) &&
          Txt(*this, 16394, StrTypes::FiscaalNummerNorm(nummer), ElfProefAlgemeen(nummer))))
      return false;
  }
  return Pull(tupleId);
}

bool Terven2021::SchrijfOnderneming(int n, unsigned tupleId) {
  const ConstRecordView ond = rd_.OndernemingTabel.entry(n);
  auto b = [&](int k) { return OndBedrag(ond, k); };
  if (!Push(tupleId)) return false;
  // Amount 2 decides whether there is anything to tell. At 0 the tuple is closed at once, empty.
  if (b(2) == 0) return Pull(tupleId);
  const std::string nummer = ond.get(OND::Rsin);
  const bool apv = IsAPV(n);
  const bool voortzetten = ond.get(OND::ErgVoortzettenOnderneming) == "j";
  if (!(Txt(*this, 16172, ond.get(OND::Naam)) && Txt(*this, 16174, ond.get(OND::RechtsvormCode)) &&
        Txt(*this, 16173, StrTypes::FiscaalNummerNorm(nummer), ElfProefAlgemeen(nummer)) &&
        Ind(*this, 16175, apv) && SchrijfAdres(ond.sub(OND::Adres), 0)))
    return false;
  // For an entry that IsAPV recognises, the amount 16177 and the continuation indicator 16176 are
  // left out.
  if (!apv && !(Bedr(*this, 16177, b(65)) && Ind(*this, 16176, voortzetten))) return false;
  // The kinds are tried in this order and the first match wins, so the last branch is reached only
  // if neither of the first two tests claims the index. An entry that matches none of them keeps
  // just the general data written above.
  if (IsABPakket(n)) {
    if (!(Bedr(*this, 16168, b(0), true) && Bedr(*this, 16170, b(1), true) && Bedr(*this, 16165, b(29), true) &&
          Bedr(*this, 16169, b(30), true) && Bedr(*this, 16161, b(31), true, b(31) > 0) &&
          Bedr(*this, 16166, b(32), true, b(31) > 0) && Bedr(*this, 16171, b(6), true) &&
          Bedr(*this, 16167, b(41), true, voortzetten)))
      return false;
  } else if (IsOnderneming(n)) {
    // Amount 1 goes along only if it exceeds amount 0: against 100, a value of 120 is sent and 100
    // or 90 is not. Amounts 31 and 32 both depend on amount 31 being positive, so 32 does not
    // appear without it.
    if (!(Bedr(*this, 16182, b(0), true) && Bedr(*this, 16183, b(1), false, b(1) > b(0)) &&
          Bedr(*this, 16162, b(29), true) && Bedr(*this, 16179, b(30), true) &&
          Bedr(*this, 16164, b(31), true, b(31) > 0) && Bedr(*this, 16163, b(32), true, b(31) > 0) &&
          Bedr(*this, 16180, b(6)) && Bedr(*this, 16178, b(43)) && Bedr(*this, 16184, b(44)) &&
          Bedr(*this, 16181, b(42), true, voortzetten)))
      return false;
  } else if (apv) {
    const std::string vorm = ond.get(OND::ErgOndVorm);
    bool ok = true;
    // Forms "n" and "b" use the ids of the first branch, 16168 and 16170. Other forms use those of
    // the second, 16182 and 16183, with the same comparison of amounts 1 and 0.
    if (vorm == "n" || vorm == "b")
      ok = Bedr(*this, 16168, b(0), true) && Bedr(*this, 16170, b(1), true);
    else
      ok = Bedr(*this, 16182, b(0), true) && Bedr(*this, 16183, b(1), false, b(1) > b(0));
    if (!ok) return false;
  }
  return Pull(tupleId);
}

// ---------------------------------------------------------------------------
// Debts and gifts on paper

bool Terven2021::SchrijfHypotheek(int n, unsigned tupleId) {
  const ConstRecordView h = rd_.HypotheekTabel.entry(n);
  if (!Push(tupleId)) return false;
  // Without a positive balance the tuple stays empty, so the ten entries walked by the caller give
  // ten tuples.
  if (h.get(THypotheekRec::StandPlusRente) > 0) {
    const ConstRecordView split = h.sub(THypotheekRec::Waardesplitsing);
    // One answer controls three further elements: the two texts and the benefit amount depend on
    // "j", while the indicator 16391 itself is sent as true or false.
    const bool verzekering = h.get(THypotheekRec::UitkeringAanwezig) == "j";
    if (!(Txt(*this, 16387, h.get(THypotheekRec::KgHypotheekRekeningNr)) &&
          Bedr(*this, 16386, h.get(THypotheekRec::StandPlusRente), true) && Bedr(*this, 16383, Split(split, 2), true) &&
          Bedr(*this, 16384, Split(split, 6), false, PartnerVlag) && Bedr(*this, 16390, Split(split, 7)) &&
          Bedr(*this, 16389, Split(split, 5)) && Ind(*this, 16391, verzekering) &&
          Txt(*this, 16382, h.get(THypotheekRec::kgLomsLO2), verzekering) &&
          Txt(*this, 16388, h.get(THypotheekRec::kgLomsLO1), verzekering) &&
          Bedr(*this, 16385, h.get(THypotheekRec::Uitkering), false, verzekering)))
      return false;
  }
  return Pull(tupleId);
}

bool Terven2021::SchrijfSchuldEerderOverledene(int n, unsigned tupleId) {
  namespace S = TSchuldErfgenamenRec;
  const ConstRecordView s = rd_.SchuldEerderOverledenPartnerTabel.entry(n);
  if (!Push(tupleId)) return false;
  // The stored debt amount only opens the gate; the amount written as 16351 is part 2 of the
  // split.
  if (s.get(S::KgSchuldBedragErfgenamen) > 0) {
    const ConstRecordView p = s.sub(S::Persoon);
    const ConstRecordView split = s.sub(S::Waardesplitsing);
    const std::string nummer = p.get(TPersoonRec::BSN);
    if (!(Txt(*this, 16345, p.get(TPersoonRec::Voorletters)) &&
          Txt(*this, 16352, p.get(TPersoonRec::Tussenvoegsel)) &&
          Txt(*this, 16353, p.get(TPersoonRec::Achternaam)) &&
          Txt(*this, 16347, StrTypes::FiscaalNummerNorm(nummer), ElfProefAlgemeen(nummer)) &&
          Datum(*this, 16346, p.get(TPersoonRec::Geboortedatum)) &&
          Datum(*this, 16354, p.get(TPersoonRec::Overlijdensdatum)) && Bedr(*this, 16351, Split(split, 2)) &&
          Dec(*this, 16356, s.get(S::kgRentePercentageErfgenaam)) &&
          Txt(*this, 16344, RenteSoortCode(s.get(S::KGESErfgenaam))) &&
          Ind(*this, 16348, s.get(S::ERgVariabelSchuldErf) == "j") && Bedr(*this, 16350, Split(split, 7)) &&
          Bedr(*this, 16355, Split(split, 6), false, PartnerVlag) && Bedr(*this, 16349, Split(split, 5))))
      return false;
  }
  return Pull(tupleId);
}

bool Terven2021::SchrijfSchenkingOpPapier(int n, unsigned tupleId) {
  namespace S = TSchenkingOpPapierRec;
  const ConstRecordView s = rd_.SchenkingOpPapierTabel.entry(n);
  const ConstRecordView split = s.sub(S::Waardesplitsing);
  if (!Push(tupleId)) return false;
  // Part 2 of the split is both the condition and, at the end of the chain, the value of 16366.
  if (Split(split, 2) > 0) {
    const ConstRecordView p = s.sub(S::Persoon);
    // An unpaid amount of 0 sets the indicator 16364, and 16377 then carries 0; with 250 unpaid
    // the indicator is false and 16377 carries 250.
    const std::int32_t onbetaald = s.get(S::TweedeBedrag);
    static constexpr PersoonIds kIds{16379, 16371, 16373, 16378, 16372, 16369};
    if (!(Datum(*this, 16375, s.get(S::KgDatumAKteSchenking)) &&
          Ind(*this, 16380, s.get(S::ErgRenteBetaaldSchenkingOpPapier) == "j") &&
          Dec(*this, 16374, s.get(S::kgRentePercentageSchenkingOpPapier)) &&
          Txt(*this, 16365, RenteSoortCode(s.get(S::KGESSchenkingOpPapier))) &&
          Ind(*this, 16376, s.get(S::ErgVariabeleRente) == "j") && Ind(*this, 16364, onbetaald == 0) &&
          Bedr(*this, 16377, StrTypes::NietNegatief(onbetaald)) && SchrijfPersoon(p, kIds, true, false) &&
          Bedr(*this, 16370, Split(split, 6), false, PartnerVlag) && Bedr(*this, 16367, Split(split, 7)) &&
          Bedr(*this, 16368, Split(split, 5)) && Bedr(*this, 16366, Split(split, 2))))
      return false;
  }
  return Pull(tupleId);
}
