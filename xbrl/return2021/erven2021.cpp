// The 2021 return writer: the order of the sections, the header items, the
// top-level facts and the shared routines.
#include "xbrl/return2021/erven2021.h"

#include <cctype>

#include "foundation/countries.h"
#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "foundation/sysinfo.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "xbrl/return2021/erven2021_p.h"

using namespace returndata;
using namespace erven2021;

namespace {

// The function-local static is filled on the first call, so the version is not read during program
// start. Returning a reference lets the getter and ZetSoftwareVersie work on the same string.
std::string& versieOpslag() {
  static std::string versie = wtAlg32::GetBestandsVersie();
  return versie;
}

// The estate overview's private and community columns.
std::int32_t Prive(int rij) { return BoedelOverzichtTabel.get(TBoedelOverzicht::kPrive, rij); }
std::int32_t Gemeenschap(int rij) { return BoedelOverzichtTabel.get(TBoedelOverzicht::kGemeenschap, rij); }

// The fixed software identity sent with every return.
constexpr const char* kPakketNaam = "Dravik Erfbel.-aangifte 2021";
constexpr const char* kLeveranciersNummer = "SWO00731";

// AangifteTellers and AangifteBedragenKort by the positions this writer reads.
constexpr TellerIndex kLegatenSaldoExpliciet = Teller::Erfenis;        // +284
constexpr TellerIndex kLegatenSaldo = Teller::Nalatenschap;            // +280
constexpr TellerIndex kBezitSchuldGemeenschap = Teller::HuwGoedGem;    // +268
constexpr TellerIndex kBezitSchuldPrive = Teller::PriveVerm;           // +272
constexpr TellerIndex kKinderen = Teller::AlleKinderen;                // +396
constexpr TellerIndex kKinderenVooroverleden = Teller::VooroverledenKinderen;      // +388
constexpr TellerIndex kKleinkinderen = Teller::AantalVooroverledenKinderen;        // +364
constexpr TellerIndex kVerworpenLegaten{107};                          // +428
constexpr TellerIndex kOverigeKosten{52};                              // short +208
constexpr TellerIndex kLageRente{27};                                  // short +108

}  // namespace

const std::string& SoftwareVersie() { return versieOpslag(); }
// Replaces the stored text for the whole process, so it affects each writer that fills its header
// afterwards.
void ZetSoftwareVersie(const std::string& versie) { versieOpslag() = versie; }

// ---------------------------------------------------------------------------

Terven2021::Terven2021(ReturnData& rd) : TXBRL_ErvenCust('5'), rd_(rd) {
  // Set in the constructor, so the prefix is in place before Fill can write a first fact.
  GetTaxData()->SetContextPrefix("sOverledene");
}

Terven2021::Terven2021() : Terven2021(aangifte()) {}

bool Terven2021::Fill() { return VulAangifte(0); }

// Writes the sections in a fixed order between one Push and its matching Pull. The && chain stops
// at the first section that returns false; later sections are then not run and the tuple is not
// pulled. A section that does not apply must therefore return true.
bool Terven2021::VulAangifte(unsigned tupleId) {
  if (!Push(tupleId)) return false;
  const bool ok = SchrijfKop() && SchrijfAangever(16269) && SchrijfContactpersoon() && SchrijfPersonen() &&
                  SchrijfHuwelijkEnTestament() && SchrijfExecuteur() && SchrijfBoedelTotalen() && SchrijfBoedel() &&
                  SchrijfFamilieEnTestament() && SchrijfWettelijkeVerdeling() && SchrijfFicties() &&
                  SchrijfBijzonderheden();
  if (!ok) return false;
  return Pull(tupleId);
}

// ---------------------------------------------------------------------------
// Shared routines

std::string Terven2021::VoegNamenSamen(const std::string& a, const std::string& b) {
  // The space is added only between two filled parts, so "van" with an empty second part stays
  // "van" without a trailing space.
  if (!a.empty() && !b.empty()) return a + " " + b;
  return a + b;
}

std::string Terven2021::RenteSoortCode(const std::string& letter) {
  // Only "s" in either case gives "SR"; an empty or unknown letter ends up as "ER".
  return letter == "s" || letter == "S" ? "SR" : "ER";
}

std::string Terven2021::RelatieCode(const std::string& letter) {
  const std::string l = StrTypes::Hoofdletters(letter);
  if (l == "A") return "09O";
  if (l == "B" || l == "D" || l == "E") return "03H";
  if (l == "C") return "07";
  if (l == "F") return "05";
  if (l == "G") return "06";
  if (l == "H" || l == "I") return "10";
  return "11H";
}

std::int64_t Terven2021::HuisnummerNL(const std::string& huisnummer) {
  // Only the leading digits count: "12a" is 12, and so is "12-14" (a range
  // of numbers is no number of its own).
  const std::string t = StrTypes::Trim(huisnummer);
  // Counts the leading digits after trimming, so " 12a" stops at 2 and yields "12". The cast to
  // unsigned char is needed because isdigit is undefined for negative char values, which accented
  // Windows-1252 letters can have. Without a leading digit, an empty text goes to the conversion.
  std::size_t eind = 0;
  while (eind < t.size() && std::isdigit(static_cast<unsigned char>(t[eind]))) ++eind;
  return StrTypes::TekstNaarInt64(t.substr(0, eind));
}

bool Terven2021::SchrijfAdresNL(ConstRecordView adres, unsigned tupleId) {
  // Upper-casing has to come before the filter, because the filter's set holds only digits and
  // capitals: "1234 ab" becomes "1234AB", whereas the reverse order would lose the letters.
  std::string postcode = StrTypes::AlleenTekens(StrTypes::Hoofdletters(adres.get(TAdresRec::Postcode)),
                                                StrTypes::TekenSet::Bereik('0', '9') +
                                                    StrTypes::TekenSet::Bereik('A', 'Z'));
  postcode = postcode.substr(0, 6);
  // A code that fails the check is emptied rather than passed on, and the rest of the address is
  // still written. Shorter codes reach this test unchanged, since the cut above only limits the
  // length to six.
  if (!StrTypes::PostcodeGeldig(postcode)) postcode.clear();
  // Two tuples are opened, the caller's and inside it the Dutch address 16262, and they are closed
  // in reverse order. Keep the Pull calls mirrored to the Push calls when adding a fact.
  return Push(tupleId) && Push(16262) &&
         Txt(*this, 16265, StrTypes::TrimKort(adres.get(TAdresRec::Straat), 24)) &&
         Bedr(*this, 16264, HuisnummerNL(adres.get(TAdresRec::Huisnummer))) &&
         Txt(*this, 16263, StrTypes::TrimKort(adres.get(TAdresRec::Toevoeging), 4)) &&
         Txt(*this, 16267, postcode) &&
         Txt(*this, 16268, StrTypes::TrimKort(adres.get(TAdresRec::Woonplaats), 80)) && Pull(16262) &&
         Pull(tupleId);
}

bool Terven2021::SchrijfAdresBuitenland(ConstRecordView adres, unsigned tupleId) {
  // House number and addition share one element here, so they are joined before the cut to nine
  // characters: "123456" with "bis2" becomes "123456bis". The postcode is only shortened, as the
  // Dutch format check does not apply abroad.
  return Push(tupleId) && Push(16256) &&
         Txt(*this, 16258, StrTypes::TrimKort(adres.get(TAdresRec::Straat), 24)) &&
         Txt(*this, 16260,
               StrTypes::TrimKort(adres.get(TAdresRec::Huisnummer) + adres.get(TAdresRec::Toevoeging), 9)) &&
         Txt(*this, 16259, StrTypes::TrimKort(adres.get(TAdresRec::Postcode), 9)) &&
         Txt(*this, 16261, StrTypes::TrimKort(adres.get(TAdresRec::Woonplaats), 80)) &&
         Txt(*this, 16257, adres.get(TAdresRec::Landcode)) && Pull(16256) && Pull(tupleId);
}

bool Terven2021::SchrijfAdres(ConstRecordView adres, unsigned tupleId) {
  // Both branches get the same outer tuple id; they differ in the inner tuple, 16262 for a Dutch
  // address and 16256 for a foreign one.
  return adres.get(TAdresRec::InNederland) != 0 ? SchrijfAdresNL(adres, tupleId)
                                                 : SchrijfAdresBuitenland(adres, tupleId);
}

bool Terven2021::SchrijfAdresIndienIngevuld(ConstRecordView adres, unsigned tupleId, bool altijd) {
  // Leaving out an incomplete address counts as success, so the caller's chain goes on. With
  // altijd set, the address is written whether or not it is complete.
  if (!altijd && adres.get(TAdresRec::Compleet) == 0) return true;
  return SchrijfAdres(adres, tupleId);
}

bool Terven2021::SchrijfPersoon(ConstRecordView p, const PersoonIds& ids, bool elfProef, bool natuurlijk) {
  bool ok = true;
  // A filled date of birth marks a natural person; natuurlijk forces that branch when the date is
  // missing.
  if (natuurlijk || !p.get(TPersoonRec::Geboortedatum).empty()) {
    ok = Txt(*this, ids.Voorletters, p.get(TPersoonRec::Voorletters)) &&
         Txt(*this, ids.Tussenvoegsel, p.get(TPersoonRec::Tussenvoegsel)) &&
         Txt(*this, ids.Achternaam, p.get(TPersoonRec::Achternaam)) &&
         Datum(*this, ids.Geboortedatum, p.get(TPersoonRec::Geboortedatum));
  } else {
    // For an institution the surname slot holds its name.
    ok = Txt(*this, ids.Instelling, p.get(TPersoonRec::Achternaam));
  }
  if (!ok) return false;
  const std::string nummer = p.get(TPersoonRec::BSN);
  // With elfProef set, a number that fails the check is left out without failing the person: the
  // name facts stand and the result is true. The test runs on the stored text, before normalising.
  if (elfProef && !ElfProefAlgemeen(nummer)) return true;
  return Txt(*this, ids.Nummer, StrTypes::FiscaalNummerNorm(nummer));
}

TVerkrijgerLijstRegel& Terven2021::NieuweRegel(const char* sectie) {
  // Tested before appending: the 99th entry is still accepted and the next call raises the error
  // with the list unchanged. The caller fills the returned entry in place.
  if (lijst_.Aantal() >= kMaxRegels)
    throw EZylFouten(std::string(sectie) + ": meer dan " + std::to_string(kMaxRegels) + " regels");
  return lijst_.VoegToe();
}

void Terven2021::ControleerAantal(const char* sectie, int aantal) const {
  // For counts that are known beforehand instead of growing through NieuweRegel: 99 passes, 100
  // raises the error.
  if (aantal > kMaxRegels)
    throw EZylFouten(std::string(sectie) + ": meer dan " + std::to_string(kMaxRegels) + " regels");
}

// ---------------------------------------------------------------------------
// Header, contact person, executor

bool Terven2021::SchrijfKop() {
  const ConstRecordView overledene = rd_.Persoon(PersoonNr::Overledene);
  // The section name and an entry number go to InSectie together with the work; 0 is used where
  // the section has no numbered entries.
  return InSectie("Kopgegevens", 0, [&] {
    return Txt(*this, 16098, kPakketNaam) && Txt(*this, 16099, SoftwareVersie()) &&
           Txt(*this, 16100, kLeveranciersNummer) &&
           Txt(*this, 16050, overledene.get(TPersoonRec::Voorletters)) &&
           Txt(*this, 16051, overledene.get(TPersoonRec::Tussenvoegsel)) &&
           Txt(*this, 16052, overledene.get(TPersoonRec::Achternaam)) &&
           Datum(*this, 16004, rd_.AangifteTeksten.get(Tekst::Overlijdensdatum));
  });
}

bool Terven2021::SchrijfContactpersoon() {
  return InSectie("Contactpersoon", 0, [&] {
    const ConstRecordView p = rd_.Persoon(PersoonNr::Contactpersoon);
    const std::string adviseur = rd_.AangifteTeksten.get(Tekst::CorrIDnummer2);
    const std::string notaris = rd_.AangifteTeksten.get(Tekst::CorrIDnummer1);
    bool ok = true;
    // One of three identification numbers is written: the adviser's if filled, else the notary's,
    // else the person's BSN. The first two are padded with zeros to six positions, so "1234"
    // becomes "001234".
    if (!adviseur.empty())
      ok = Txt(*this, 16042, StrTypes::VulLinks(adviseur, '0', 6));
    else if (!notaris.empty())
      ok = Txt(*this, 16040, StrTypes::VulLinks(notaris, '0', 6));
    else
      ok = Txt(*this, 16041, StrTypes::FiscaalNummerNorm(p.get(TPersoonRec::BSN)));
    if (!ok) return false;
    const std::string instelling = p.get(TPersoonRec::NaamInstelling);
    // A filled institution name takes the place of the three personal name parts; the two are not
    // written together.
    if (!instelling.empty())
      ok = Txt(*this, 16039, instelling);
    else
      ok = Txt(*this, 16001, p.get(TPersoonRec::Voorletters)) &&
           Txt(*this, 16002, p.get(TPersoonRec::Tussenvoegsel)) &&
           Txt(*this, 16003, p.get(TPersoonRec::Achternaam));
    if (!ok) return false;
    if (!Txt(*this, 16043, rd_.AangifteTeksten.get(Tekst::CorrTelnr1)) ||
        !Txt(*this, 16038, rd_.AangifteTeksten.get(Tekst::CorrTelnr2)))
      return false;
    const ConstRecordView adres = rd_.Adres(AdresNr::Contactpersoon);
    return SchrijfAdresIndienIngevuld(adres, 16255, false);
  });
}

// Writes two groups: first the acquirers without a return of their own (tuple 16493), then those
// with one (tuple 16501). The surviving partner opens the group it belongs to, and is in neither
// when PartnerVerkrijgerVlag is off.
bool Terven2021::SchrijfPersonen() {
  const bool partnerTelt = PartnerVerkrijgerVlag;
  const bool partnerNu = rd_.AangifteKeuzes.get(Keuze::OverslaanLangstlevende) == "j";
  auto inGebruik = [&](int g, int i) { return HeeftPartnerVerkrijger(rd_, g, i); };
  // Only "j" puts an acquirer in the first group; an empty answer means a return is filed.
  auto geenAangifte = [&](int g, int i) { return rd_.Verkrijger(g, i).get(TVerkrijgerRec::Overslaan) == "j"; };
  if (partnerTelt && partnerNu)
    if (!InSectie("Langstlevende zonder aangifte", 0, [&] { return SchrijfGeenAangifteLangstlevende(16493); }))
      return false;
  // The entry number runs outside and the list inside, so the order is entry 1 of list 0, entry 1
  // of list 1, entry 2 of list 0 and so on. Swapping the loops would change the order of the
  // tuples.
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g)
      if (inGebruik(g, i) && geenAangifte(g, i))
        if (!InSectie("Verkrijger zonder aangifte", i, [&] { return SchrijfGeenAangifteVerkrijger(g, i, 16493); }))
          return false;
  if (partnerTelt && !partnerNu)
    if (!InSectie("Langstlevende", 0, [&] { return SchrijfAangifteLangstlevende(16501); })) return false;
  // Uses the opposite of the test in the first pass, so an acquirer in use is written in exactly
  // one of the two groups.
  for (int i = 1; i <= 199; ++i)
    for (int g = 0; g <= 1; ++g)
      if (inGebruik(g, i) && !geenAangifte(g, i))
        if (!InSectie("Verkrijger", i, [&] { return SchrijfAangifteVerkrijger(g, i, 16501); })) return false;
  return true;
}

bool Terven2021::SchrijfHuwelijkEnTestament() {
  return InSectie("Huwelijksgoederenregime en testament", 0, [&] {
    const auto& k = rd_.AangifteKeuzes;
    auto keuze = [&](int n) { return k.get(KeuzeNr{n}); };
    const bool partner = PartnerVlag;
    if (!Ind(*this, 16049, partner)) return false;
    if (!Ind(*this, 16048, keuze(2) == "j" || keuze(2) == "a", partner)) return false;
    // Choices 9 and 59 select between two sources for the claim's interest terms. When choice 9 is
    // "j", choice 59 is not looked at, even if choice 20 then leads to no claim facts.
    if (keuze(9) == "j") {
      if (keuze(20) == "j" || keuze(20) == "a") {
        const bool vordering = keuze(33) == "j";
        // The later terms hang on the claim itself: without vordering, later is false as well.
        // Both flags are passed as the last argument of the facts they govern, which keeps the
        // whole group in one chain.
        const bool later = vordering && keuze(14) == "j";
        if (!(Ind(*this, 16078, vordering) &&
              Datum(*this, 16086, rd_.AangifteTeksten.get(Tekst::DatumRente2), later) &&
              Dec(*this, 16088, rd_.AangifteBedragen.get(Bedrag::NieuweRente2), true, later) &&
              Txt(*this, 16053, RenteSoortCode(keuze(55)), later) &&
              Ind(*this, 16054, keuze(60) == "j", later) &&
              Dec(*this, 16033, rd_.AangifteBedragen.get(Bedrag::RentepercTestament), true, vordering) &&
              Txt(*this, 16089, RenteSoortCode(keuze(6)), vordering) &&
              Ind(*this, 16085, keuze(58) == "j", vordering)))
          return false;
      }
    } else if (keuze(59) == "j") {
      if (!Ind(*this, 16078, true)) return false;
      // Without "j" for choice 5 the claim gets fixed terms: rate zero, code "SR" and false for
      // 16085. Otherwise the stored rate and the answers to choices 7 and 57 are used.
      if (keuze(5) != "j") {
        if (!(Dec(*this, 16033, 0.0L) && Txt(*this, 16089, RenteSoortCode("s")) && Ind(*this, 16085, false)))
          return false;
      } else {
        if (!(Dec(*this, 16033, rd_.AangifteBedragen.get(Bedrag::NieuweRente1)) &&
              Txt(*this, 16089, RenteSoortCode(keuze(7))) && Ind(*this, 16085, keuze(57) == "j")))
          return false;
      }
    }
    // Reached along all the routes above unless a write failed, since this answer does not depend
    // on the claim.
    return Ind(*this, 16008, keuze(24) == "j");
  });
}

bool Terven2021::SchrijfExecuteur() {
  // No executor is a normal case and returns true, so that VulAangifte continues. Any answer other
  // than "j", an empty one included, counts as none.
  if (rd_.AangifteKeuzes.get(Keuze::IsErExecuteur) != "j") return true;
  return InSectie("Executeur", 0, [&] {
    const ConstRecordView p = rd_.Persoon(PersoonNr::Executeur);
    const std::string adviseur = rd_.AangifteTeksten.get(Tekst::ExecuteurIDnummer1);
    const std::string notaris = rd_.AangifteTeksten.get(Tekst::ExecuteurIDnummer2);
    bool ok = true;
    // The first filled number wins: adviser, then notary, then the BSN, as for the contact person.
    if (!adviseur.empty())
      ok = Txt(*this, 16060, StrTypes::VulLinks(adviseur, '0', 6));
    else if (!notaris.empty())
      ok = Txt(*this, 16061, StrTypes::VulLinks(notaris, '0', 6));
    else
      ok = Txt(*this, 16062, StrTypes::FiscaalNummerNorm(p.get(TPersoonRec::BSN)));
    if (!ok) return false;
    const std::string instelling = p.get(TPersoonRec::NaamInstelling);
    // Returns at once for an institution, so the personal name parts below are written only when
    // its name is empty.
    if (!instelling.empty()) return Txt(*this, 16059, instelling);
    return Txt(*this, 16058, p.get(TPersoonRec::Voorletters)) &&
           Txt(*this, 16063, p.get(TPersoonRec::Tussenvoegsel)) &&
           Txt(*this, 16064, p.get(TPersoonRec::Achternaam));
  });
}

bool Terven2021::SchrijfBoedelTotalen() {
  return InSectie("Totalen nalatenschap", 0, [&] {
    const auto& t = rd_.AangifteTellers;
    const auto& kort = rd_.AangifteBedragenKort;
    if (!(Bedr(*this, 16073, t.get(kLegatenSaldoExpliciet), true) &&
          Bedr(*this, 16067, t.get(Teller::CremKost), true) && Bedr(*this, 16065, kort.get(kOverigeKosten)) &&
          Bedr(*this, 16072, t.get(kLegatenSaldo), true) && Bedr(*this, 16079, t.get(kBezitSchuldGemeenschap)) &&
          Bedr(*this, 16080, t.get(kBezitSchuldPrive))))
      return false;
    // Rows of the estate overview in the order of the elements.
    static constexpr int kRijen[11] = {34, 14, 15, 4, 5, 6, 24, 9, 10, 25, 13};
    // Three arrays run in parallel: position r links an overview row to its community and its
    // private element. Position 0, for instance, sends row 34 to 16009 and 16010. Inserting or
    // moving a row means changing all three at the same position, otherwise amounts land under the
    // wrong element.
    static constexpr unsigned kGemeenschap[11] = {16009, 16015, 16014, 16017, 16016, 16018,
                                                  16013, 16020, 16019, 16011, 16021};
    static constexpr unsigned kPriveIds[11] = {16010, 16025, 16024, 16027, 16026, 16028,
                                               16023, 16030, 16029, 16012, 16022};
    if (PartnerVlag)
      for (int r = 0; r < 11; ++r) {
        const unsigned id = kGemeenschap[r];
        // The flag is chosen by element id because the columns differ: rows 6, 9, 10 and 13 have
        // it in the community column, only rows 9 and 13 in the private one.
        const bool nul = id == 16018 || id == 16020 || id == 16019 || id == 16021;
        if (!Bedr(*this, id, Gemeenschap(kRijen[r]), nul)) return false;
      }
    // Runs with or without a partner, whereas the community column above is written only when
    // PartnerVlag is set.
    for (int r = 0; r < 11; ++r) {
      const unsigned id = kPriveIds[r];
      if (!Bedr(*this, id, Prive(kRijen[r]), id == 16030 || id == 16022)) return false;
    }
    // A nonzero share in row 19 answers 16077 and also governs the follow-up question 16087.
    const bool opeisbaar = BoedelOverzichtTabel.get(TBoedelOverzicht::kAandeel, 19) != 0;
    return Ind(*this, 16077, opeisbaar) && Ind(*this, 16087, kort.get(kLageRente) != 0, opeisbaar);
  });
}

bool Terven2021::SchrijfSchuldTotalen() {
  return InSectie("Totalen schulden", 0, [&] {
    // Parallel arrays as in SchrijfBoedelTotalen: row 35 goes to 16037 and 16084, row 30 to 16034
    // and 16081. Row 30 is the one whose elements get the extra flag, in both columns.
    static constexpr int kRijen[4] = {35, 30, 31, 29};
    static constexpr unsigned kGemeenschap[4] = {16037, 16034, 16036, 16035};
    static constexpr unsigned kPriveIds[4] = {16084, 16081, 16083, 16082};
    if (PartnerVlag)
      for (int r = 0; r < 4; ++r)
        if (!Bedr(*this, kGemeenschap[r], Gemeenschap(kRijen[r]), kGemeenschap[r] == 16034)) return false;
    // The private debts do not depend on a partner; the community ones above do.
    for (int r = 0; r < 4; ++r)
      if (!Bedr(*this, kPriveIds[r], Prive(kRijen[r]), kPriveIds[r] == 16081)) return false;
    return true;
  });
}

bool Terven2021::SchrijfFamilieEnTestament() {
  return InSectie("Familie en testament", 0, [&] {
    const auto& k = rd_.AangifteKeuzes;
    const auto& t = rd_.AangifteTellers;
    const bool kinderen = t.get(kKinderen) > 0;
    // The questions are nested: predeceased children matter only when there are children, and
    // grandchildren only when both hold. With two children of whom one predeceased, 16046, 16044
    // and 16045 all apply; without children only 16046 does.
    const bool vooroverleden = kinderen && t.get(kKinderenVooroverleden) > 0;
    if (!(Ind(*this, 16090, k.get(Keuze::Huwelijksvoorwaarden) == "a", PartnerVlag) &&
          Ind(*this, 16046, kinderen) && Ind(*this, 16044, t.get(kKinderenVooroverleden) > 0, kinderen) &&
          Ind(*this, 16045, t.get(kKleinkinderen) > 0, vooroverleden) &&
          Ind(*this, 16047, k.get(Keuze::TestamentJN) == "j") && Ind(*this, 16070, k.get(Keuze::Verworpen) == "j") &&
          Ind(*this, 16074, t.get(kVerworpenLegaten) > 0) &&
          Ind(*this, 16068, rd_.AangifteTeksten.get(Tekst::KostenTlvLangstlevende) == "j", PartnerVerkrijgerVlag)))
      return false;
    // Without a will the section ends here successfully and tuple 16485 is not opened.
    if (k.get(Keuze::TestamentJN) != "j") return true;
    // The will and its notary (person 3, address entry 3).
    const ConstRecordView notaris = rd_.Persoon(PersoonNr::Notaris);
    const std::string protocol = rd_.AangifteTeksten.get(Tekst::ProtocolNummer);
    const std::string cdr = rd_.AangifteTeksten.get(Tekst::CDRnummer);
    // The protocol number's condition looks at the unpadded text, because padding an empty number
    // would yield "000000" and make it seem filled. The CDR number counts only at exactly 19
    // characters.
    return Push(16485) && Txt(*this, 16491, notaris.get(TPersoonRec::Voorletters)) &&
           Txt(*this, 16487, notaris.get(TPersoonRec::Tussenvoegsel)) &&
           Txt(*this, 16492, notaris.get(TPersoonRec::Achternaam)) &&
           Txt(*this, 16486, rd_.Adres(AdresNr::Notaris).get(TAdresRec::Woonplaats)) &&
           Txt(*this, 16488, StrTypes::VulLinks(protocol, '0', 6), !protocol.empty()) &&
           Txt(*this, 16490, cdr, cdr.size() == 19) &&
           Datum(*this, 16489, rd_.AangifteTeksten.get(Tekst::DatumTestament)) && Pull(16485);
  });
}

bool Terven2021::SchrijfWettelijkeVerdeling() {
  // These questions arise only for a partner who acquires and at least one child; in other cases
  // the section is skipped with true.
  if (!PartnerVerkrijgerVlag || rd_.AangifteTellers.get(kKinderen) <= 0) return true;
  return InSectie("Wettelijke verdeling", 0, [&] {
    const auto& k = rd_.AangifteKeuzes;
    // A will settles both questions with false, and none of the dates or rates below are written.
    if (k.get(Keuze::TestamentJN) == "j") return Ind(*this, 16076, false) && Ind(*this, 16006, false);
    const bool ongedaan = k.get(Keuze::OngedaanGemaakt) == "j";
    if (!Ind(*this, 16076, ongedaan)) return false;
    // Once the division is undone only its date follows; the interest agreements are then not
    // asked, so 16006 stays out.
    if (ongedaan) return Datum(*this, 16075, rd_.AangifteTeksten.get(Tekst::DatumOngedaan));
    const bool afspraken = k.get(Keuze::AfsprakenRente1) == "j";
    if (!Ind(*this, 16006, afspraken)) return false;
    if (!afspraken) return true;
    // The date, rate, kind and variability of the interest are written only after 16006 was
    // answered with true.
    return Datum(*this, 16005, rd_.AangifteTeksten.get(Tekst::DatumRente1)) &&
           Dec(*this, 16007, rd_.AangifteBedragen.get(Bedrag::NieuweRente1)) &&
           Txt(*this, 16071, RenteSoortCode(k.get(Keuze::Enkelvoudig1))) &&
           Ind(*this, 16097, k.get(Keuze::Variabel) == "j");
  });
}

bool Terven2021::SchrijfBijzonderheden() {
  return InSectie("Bijzonderheden", 0, [&] {
    const auto& k = rd_.AangifteKeuzes;
    // Links each element to the number of the choice that answers it. The loop writes in table
    // order, which follows the choices 61 to 67 and not the element ids.
    static constexpr struct {
      unsigned id;
      int keuze;
    } kVragen[] = {{16091, 61}, {16093, 62}, {16095, 63}, {16096, 64}, {16092, 65}, {16066, 66}, {16094, 67}};
    // Comes from a calculated counter, unlike the seven answers below, which the user gave.
    if (!Ind(*this, 16069, FictieTellers[14] != 0)) return false;
    // Anything but "j" is handed on as false, so an unanswered question is treated as no.
    for (const auto& v : kVragen)
      if (!Ind(*this, v.id, k.get(KeuzeNr{v.keuze}) == "j")) return false;
    return true;
  });
}
