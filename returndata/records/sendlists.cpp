/*
 * Walks the nested records of the return and flattens what is filled in there into numbered lists.
 * Where the surviving partner takes part it goes before the acquirers, who are visited by number,
 * list 0 before list 1 under each number. The five collectors for TVerkrijgerLijst share one
 * global list and use its fields differently, so a result has to be used before the next of them
 * runs. Totals change only when a Tel routine is called after collecting. Collecting
 * specificatieregels differs: it appends behind a counter held by the caller and moves the shared
 * line cursor.
 */
#include "returndata/records/sendlists.h"

#include <algorithm>
#include <cstring>

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/checked.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"

namespace returndata {

// Refilling a list leaves its totals as they were, so the matching Tel routine has to run again
// before the totals are read.
TSpecificatieLijst SpecificatieLijst;
TSpecificatieLijstTotalen SpecificatieLijstTotalen;
TVerkrijgerLijst VerkrijgerLijst;
TVerkrijgerLijstTotalen VerkrijgerLijstTotalen;
TLegatenLijst LegatenLijst;

namespace {

namespace V = TVerkrijgerRec;

// The highest acquirer number in each of the two lists. The loops start at 1, so record 0 is never
// collected.
constexpr int kVerkrijgerNummers = 199;

// A text cut to the capacity of its field in the list.
std::string kort(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// The nine-digit form of a fiscal number as the lists keep it.
std::string fiscaalNummer(const std::string& nummer) { return kort(StrTypes::FiscaalNummerNorm(nummer), 9); }

void kopieerPersoon(ConstRecordView persoon, TPersoonBuffer& buffer) {
  // The copy below takes its length from the buffer, so a shorter view would be read past its end.
  if (persoon.size() != buffer.size()) rangeError("person record size", static_cast<long long>(persoon.size()));
  std::memcpy(buffer.data(), persoon.data(), buffer.size());
}

// The surviving partner counts as an acquirer and is part of this return.
bool partnerInAangifte(const ReturnData& rd) { return PartnerIsVerkrijger && LangstlevendeInAangifte(rd); }

}  // namespace

// ---------------------------------------------------------------------------
// Specificatieregels and movable property.

void WisSpecificatielijst(TSpecificatieLijst& lijst) { lijst.Wis(); }

void WisSpecificatielijst() { WisSpecificatielijst(SpecificatieLijst); }

void VerzamelSpecificatieregels(ReturnData& rd, TSpecificatieLijst& lijst, const std::string& code, int& n,
                                int limit) {
  using namespace TSpecRegelRec;
  using TSpecRegelRec::Bedrag;
  // n is the caller's counter and also the position in the list. Passing the same n on to a second
  // rubric appends to the first: after 4 lines of one rubric, the next starts at entry 5.
  if (n == 0) WisSpecificatielijst(lijst);
  // An unknown code leaves n unchanged, but with n = 0 the list has already been emptied.
  if (!ZoekRubriek(code)) return;
  // The lines of the rubric, whatever their columns hold.
  constexpr int kGeenKolomFilter = 0;
  // The cursor is shared state and not a local, so nothing called inside the loop may move it. A
  // cursor at or past AantalSpecificatieregels means there are no more lines.
  RubriekRegelCursor = VolgendeSpecificatieregel(rd, 0, kGeenKolomFilter);
  while (RubriekRegelCursor < rd.AantalSpecificatieregels) {
    ++RubriekBezochteRegels;
    RecordView huidig = rd.HuidigeSpecificatieregel.view();
    // All fields below are read from this copy. After the call, HuidigeSpecificatieregel still
    // holds the last line visited, also when that line was skipped.
    huidig.copyFrom(rd.SpecificatieRegels.regel(RubriekRegelCursor));
    // A line with amount 0 still counts when one of its shares is filled in, for instance amount 0
    // with 250 for others.
    const bool gevuld = huidig.get(Bedrag) != 0 || huidig.get(DeelAnderen) != 0 || huidig.get(IngevuldDeel) != 0 ||
                        huidig.get(RestDeel) != 0;
    // Only a line that would be added can exceed the limit: lines whose
    // amounts are all 0 after the last allowed one are simply skipped.
    if (gevuld) {
      // Tested before n is raised: with limit 3 the fourth filled line throws while n stays 3. The
      // next test can only be reached with a limit above 999, since a lower one throws here first.
      if (n >= limit) throw EZylFouten(code + ": Niet meer dan " + std::to_string(limit) + " specificaties toegestaan");
      if (n >= kMaxSpecificatieLijst) throw EZylFouten(code + ": Te veel specificatieregels");
      ++n;
      // Maak reuses entry n when the list is already that long. Every field of the entry is
      // assigned below, so nothing of an earlier line remains; a field added to the struct must be
      // assigned here too.
      TSpecificatieLijstRegel& e = lijst.Maak(n);
      const std::string omschrijving = huidig.get(Omschrijving);
      // Both copies start from the full text: a description of 60 characters is kept whole here
      // and cut to its first 45 in Omschrijving.
      e.OmschrijvingLang = kort(omschrijving, 79);
      e.Omschrijving = kort(omschrijving, 45);
      e.Kolom1Tekst = kort(huidig.get(Kolom1Tekst), 45);
      e.RenteKenmerken = kort(huidig.get(Kolom2Tekst), 45);
      e.Tekst1 = huidig.get(TSpecRegelRec::Tekst1);
      e.Tekst2 = huidig.get(TSpecRegelRec::Tekst2);
      e.Waarde = huidig.get(Bedrag);
      e.DeelAnderen = huidig.get(DeelAnderen);
      e.PriveDeel = huidig.get(TSpecRegelRec::PriveDeel);
      e.GemeenschapDeel = huidig.get(TSpecRegelRec::GemeenschapDeel);
      e.RenteSoort = huidig.get(Letterkolom);
      e.RentePercentage = huidig.get(Kolom1Waarde);
      e.DirectOpeisbaar = code == "360.10" ? 1 : 0;
    }
    RubriekRegelCursor = VolgendeSpecificatieregel(rd, RubriekRegelCursor, kGeenKolomFilter);
  }
}

void VerzamelSpecificatieregels(const std::string& code, int& n, int limit) {
  VerzamelSpecificatieregels(aangifte(), SpecificatieLijst, code, n, limit);
}

int VerzamelRoerendeZaken(const ReturnData& rd, TSpecificatieLijst& lijst, int kind) {
  struct Soort {
    const char* kort;
    const char* naam;
    int bedrag, deelAnderen, prive, gemeenschap;  // entries of RubriekTotalen
  };
  // The order of the rows is the order of the entries. The total numbers follow no pattern, so
  // each row spells out its own four: vehicles read totals 1, 46, 76 and 77.
  static constexpr Soort kSoorten[] = {
      {"inb", "Inboedel", 2, 48, 78, 79},
      {"verv", "Vervoersmiddelen", 1, 46, 76, 77},
      {"kn-ant", "Kunst en antiek", 3, 47, 74, 75},
      {"ov", "Overig", 41, 49, 44, 45},
  };
  WisSpecificatielijst(lijst);
  int aantal = 0;
  for (const Soort& s : kSoorten) {
    const std::int32_t bedrag = rd.RubriekTotalen.get(s.bedrag);
    // Only the amount decides: a kind with amount 0 is left out even when its shares are not 0,
    // and a negative amount is kept.
    if (bedrag == 0) continue;
    TSpecificatieLijstRegel& e = lijst.VoegToe();
    e.Omschrijving = kort(kind == 1 ? s.kort : s.naam, 40);
    e.Waarde = bedrag;
    e.DeelAnderen = rd.RubriekTotalen.get(s.deelAnderen);
    e.PriveDeel = rd.RubriekTotalen.get(s.prive);
    e.GemeenschapDeel = rd.RubriekTotalen.get(s.gemeenschap);
    ++aantal;
  }
  return aantal;
}

int VerzamelRoerendeZaken(int kind) { return VerzamelRoerendeZaken(aangifte(), SpecificatieLijst, kind); }

// An empty list gives four zeros. The columns are summed independently, and nothing checks that
// the shares add up to Waarde.
TSpecificatieLijstTotalen TelSpecificatielijstOp(const TSpecificatieLijst& lijst) {
  using platform::checkedAdd;
  TSpecificatieLijstTotalen t;
  for (const TSpecificatieLijstRegel& e : lijst) {
    t.Waarde = checkedAdd(t.Waarde, e.Waarde);
    t.DeelAnderen = checkedAdd(t.DeelAnderen, e.DeelAnderen);
    t.PriveDeel = checkedAdd(t.PriveDeel, e.PriveDeel);
    t.GemeenschapDeel = checkedAdd(t.GemeenschapDeel, e.GemeenschapDeel);
  }
  return t;
}

// The global totals are assigned only after the whole sum has succeeded, so an overflow leaves the
// previous totals in place.
void TelSpecificatielijstOp() { SpecificatieLijstTotalen = TelSpecificatielijstOp(SpecificatieLijst); }

// ---------------------------------------------------------------------------
// Persons.

void KopieerPersoonLangstlevende(const ReturnData& rd, TPersoonBuffer& buffer) {
  kopieerPersoon(rd.Persoon(PersoonNr::Langstlevende), buffer);
}

void KopieerPersoonLangstlevende(TPersoonBuffer& buffer) { KopieerPersoonLangstlevende(aangifte(), buffer); }

void KopieerPersoonVerkrijger(const ReturnData& rd, TPersoonBuffer& buffer, int g, int n) {
  kopieerPersoon(rd.Verkrijger(g, n).sub(V::Persoon), buffer);
}

void KopieerPersoonVerkrijger(TPersoonBuffer& buffer, int g, int n) {
  KopieerPersoonVerkrijger(aangifte(), buffer, g, n);
}

// ---------------------------------------------------------------------------
// The per-acquirer lists.

TVerkrijgerLijstTotalen TelVerkrijgerslijstOp(const TVerkrijgerLijst& lijst, int n) {
  using platform::checkedAdd;
  TVerkrijgerLijstTotalen t;
  // Without this bound an n past the end would raise a range error in lijst[i]. With 5 entries, n
  // = 12 sums 5 of them, and n = 0 or below sums none.
  const int tot = std::min(n, lijst.Aantal());
  for (int i = 1; i <= tot; ++i) {
    const TVerkrijgerLijstRegel& e = lijst[i];
    t.Kolom1 = checkedAdd(t.Kolom1, e.Kolom1);
    t.Kolom2 = checkedAdd(t.Kolom2, e.Kolom2);
    t.Kolom3 = checkedAdd(t.Kolom3, e.Kolom3);
    t.Kolom4 = checkedAdd(t.Kolom4, e.Kolom4);
  }
  return t;
}

void TelVerkrijgerslijstOp(int n) { VerkrijgerLijstTotalen = TelVerkrijgerslijstOp(VerkrijgerLijst, n); }

int VerzamelWoningOverdrachten(const ReturnData& rd, TVerkrijgerLijst& lijst, int& eigenaars,
                               int& vruchtgebruikers) {
  namespace W = TWoningOverdrachtRec;
  namespace D = TWoningVruchtgebruikRec;
  // The counters belong to the caller and are only raised below, so they have to start from 0
  // here.
  eigenaars = 0;
  vruchtgebruikers = 0;
  lijst.Wis();
  const ConstRecordView woning = rd.WoningOverdracht.view();
  const std::string akteDatum = woning.get(W::KgDatumWoningFictie);
  // The values of the dwelling itself, the same in every entry.
  auto vulWoning = [&](TVerkrijgerLijstRegel& e) {
    e.Bedrag1 = woning.get(W::Waarde);
    // The amount paid is taken over only for a deed dated before 1 January 2010: 31122009 keeps
    // it, a date in 2011 gives 0.
    e.Bedrag2 = StrTypes::DatumEerder(akteDatum, "01012010") ? woning.get(W::Betaald) : 0;
    e.Bedrag3 = woning.get(W::Verder);
    e.Datum = akteDatum;
    e.Datum2 = rd.AangifteTeksten.get(24);
  };

  // The same number indexes the partner's marks and those of the acquirers.
  constexpr int kWoningFictie = 5;
  if (partnerInAangifte(rd) && rd.FictiesPartner.get(kWoningFictie) != 0) {
    TVerkrijgerLijstRegel& e = lijst.VoegToe();
    KopieerPersoonLangstlevende(rd, e.Persoon);
    vulWoning(e);
    // The partner gets the role "j" whatever the records say, and so goes into Persoon and counts
    // as a usufructuary.
    e.Tekst1 = "j";
    ++vruchtgebruikers;
  }

  for (int n = 1; n <= kVerkrijgerNummers; ++n) {
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd, n, g)) continue;
      const ConstRecordView v = rd.Verkrijger(g, n);
      const ConstRecordView deel = v.sub(V::Woning);
      const std::string rol = deel.get(D::Rol);
      // The share's count of dwellings (record offset 5565) and its further
      // amount (5569).
      const std::int32_t aantalWoningen = deel.get(D::Bedragen.at(5));
      // A marked acquirer is taken whatever the role; an unmarked one only as owner of at least
      // one dwelling. Unmarked with count 1, role "e" is listed and role "j" is not.
      if (!(v.get(V::Ficties.at(kWoningFictie)) != 0 || (aantalWoningen >= 1 && rol == "e"))) continue;
      TVerkrijgerLijstRegel& e = lijst.VoegToe();
      vulWoning(e);
      e.Bedrag4 = deel.get(D::Bedragen.at(6));
      // A marked acquirer with a role other than "e" or "j" still gets an entry, but without a
      // person and outside both counters. The two counters can therefore add up to less than the
      // returned number.
      e.Tekst1 = rol;
      if (rol == "j") {
        ++vruchtgebruikers;
        KopieerPersoonVerkrijger(rd, e.Persoon, g, n);
      } else if (rol == "e") {
        ++eigenaars;
        KopieerPersoonVerkrijger(rd, e.Persoon2, g, n);
        // Only owners fill the four columns, so TelVerkrijgerslijstOp over this list sums the
        // owners' amounts alone.
        e.Kolom1 = deel.get(D::Koopsom1);
        e.Kolom2 = deel.get(D::Koopsom2);
        e.Kolom3 = deel.get(D::Schenkingsrecht);
        e.Kolom4 = deel.get(D::Overdrachtsbelasting);
      }
    }
  }
  return lijst.Aantal();
}

int VerzamelWoningOverdrachten(int& eigenaars, int& vruchtgebruikers) {
  return VerzamelWoningOverdrachten(aangifte(), VerkrijgerLijst, eigenaars, vruchtgebruikers);
}

int VerzamelVermogensOverdrachten(const ReturnData& rd, TVerkrijgerLijst& lijst) {
  namespace O = TVermogensOverdrachtRec;
  namespace D = TOverdrachtDeelRec;
  constexpr int kAantalBezittingen = static_cast<int>(O::kAantal);
  lijst.Wis();
  // All entries are made beforehand so that entry k stays asset k. If only assets 3 and 7 are
  // taken, the result is 2 but the entries are 3 and 7, so the result is no upper bound for a loop
  // over the list.
  lijst.Maak(kAantalBezittingen);
  const bool metPartner = partnerInAangifte(rd);
  int aantal = 0;
  for (int k = 1; k <= kAantalBezittingen; ++k) {
    const ConstRecordView bezit = rd.VermogensOverdrachtTabel.entry(k);
    // An asset needs a positive value and, besides that, either a count or a usufruct value of at
    // least 1.
    if (!(bezit.get(O::Waarde) > 0 && (bezit.get(O::Aantal2) >= 1 || bezit.get(O::Vruchtgebruikwaarde) >= 1)))
      continue;
    ++aantal;
    TVerkrijgerLijstRegel& e = lijst[k];
    if (metPartner) {
      const ConstRecordView deel = rd.OverdrachtDelenLangstlevende.entry(k);
      // The two tests are independent, so one person can fill both places. The partner is written
      // before the acquirers, so an acquirer who qualifies for the same place replaces the
      // partner.
      if (deel.get(D::VruchtgebruikOfEigendom) == "e") KopieerPersoonLangstlevende(rd, e.Persoon2);
      if (deel.get(D::Bedrag1) > 0) KopieerPersoonLangstlevende(rd, e.Persoon);
    }
    for (int n = 1; n <= kVerkrijgerNummers; ++n) {
      for (int g = 0; g <= 1; ++g) {
        if (!VerkrijgerInAangifte(rd, n, g)) continue;
        const ConstRecordView deel = rd.Verkrijger(g, n).sub(V::FictieBezit, static_cast<std::size_t>(k));
        if (deel.get(D::VruchtgebruikOfEigendom) == "e") KopieerPersoonVerkrijger(rd, e.Persoon2, g, n);
        if (deel.get(D::Bedrag1) > 0) KopieerPersoonVerkrijger(rd, e.Persoon, g, n);
      }
    }
  }
  return aantal;
}

int VerzamelVermogensOverdrachten() { return VerzamelVermogensOverdrachten(aangifte(), VerkrijgerLijst); }

int VerzamelAPV(const ReturnData& rd, TVerkrijgerLijst& lijst) {
  namespace B = TOndernemingRec;
  lijst.Wis();
  // The value of a separated private asset: record offset 80.
  constexpr auto kWaardeAPV = B::Bedragen.at(21);
  // Ties the index to the record layout: if the fields of the record shift, the build stops
  // instead of another amount being read.
  static_assert(kWaardeAPV.off == 80);
  for (int k = 11; k <= 13; ++k) {
    const ConstRecordView b = rd.OndernemingTabel.entry(k);
    const std::int32_t waarde = b.get(kWaardeAPV);
    if (waarde <= 0) continue;
    // Entries are numbered as they are found: with values in business entries 11 and 13 only, they
    // become list entries 1 and 2.
    TVerkrijgerLijstRegel& e = lijst.VoegToe();
    e.FiscaalNummer = fiscaalNummer(b.get(B::Rsin));
    e.Tekst1 = b.get(B::Naam);
    e.Tekst2 = b.get(B::RechtsvormCode);
    e.Tekst3 = b.sub(B::Adres).get(TAdresRec::Landcode);
    e.Bedrag1 = waarde;
  }
  return lijst.Aantal();
}

int VerzamelAPV() { return VerzamelAPV(aangifte(), VerkrijgerLijst); }

int VerzamelTeVerrekenenBelastingen(const ReturnData& rd, TVerkrijgerLijst& lijst) {
  namespace E = TEldersRec;
  constexpr int kBuitenlandFictie = 13;
  lijst.Wis();
  // Adds one foreign-tax item to the entry of its country, or starts one.
  auto telOp = [&](ConstRecordView item) {
    const std::int32_t bedrag = item.get(E::Tax);
    // Zero items are dropped before the search, so a country without tax gets no entry. Negative
    // items do count and lower the sum.
    if (bedrag == 0) return;
    const std::string land = item.get(E::Landcode);
    // Countries keep the order in which they first appear. Items DE 300, FR 100, DE 200 give DE
    // 500 and FR 100, and the result is 2.
    for (int i = 1; i <= lijst.Aantal(); ++i) {
      if (lijst[i].Tekst1 == land) {
        lijst[i].Bedrag1 = platform::checkedAdd(lijst[i].Bedrag1, bedrag);
        return;
      }
    }
    TVerkrijgerLijstRegel& e = lijst.VoegToe();
    e.Tekst1 = land;
    e.Bedrag1 = bedrag;
  };

  if (partnerInAangifte(rd) && rd.FictiesPartner.get(kBuitenlandFictie) != 0) {
    for (int k = 1; k <= static_cast<int>(rd.BuitenlandseBelastingLangstlevende.kCount); ++k)
      telOp(rd.BuitenlandseBelastingLangstlevende.entry(k));
  }
  for (int n = 1; n <= kVerkrijgerNummers; ++n) {
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd, n, g)) continue;
      const ConstRecordView v = rd.Verkrijger(g, n);
      // Without this mark the acquirer's foreign items are ignored, even when they hold amounts.
      if (v.get(V::Ficties.at(kBuitenlandFictie)) == 0) continue;
      for (std::size_t k = 1; k <= V::Elders.kCount; ++k) telOp(v.sub(V::Elders, k));
    }
  }
  return lijst.Aantal();
}

int VerzamelTeVerrekenenBelastingen() { return VerzamelTeVerrekenenBelastingen(aangifte(), VerkrijgerLijst); }

int VerzamelBovenmatigeRente(const ReturnData& rd, TVerkrijgerLijst& lijst) {
  lijst.Wis();
  for (int n = 1; n <= kVerkrijgerNummers; ++n) {
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd, n, g)) continue;
      const ConstRecordView v = rd.Verkrijger(g, n);
      const std::int32_t waarde = v.get(V::kgWaardeBovenRente);
      if (waarde <= 0) continue;
      TVerkrijgerLijstRegel& e = lijst.VoegToe();
      e.FiscaalNummer = fiscaalNummer(v.get(V::kgSofiVerk1));
      e.Bedrag1 = waarde;
      e.Percentage = v.get(V::kgRentepercBovenRente);
      std::string tekst = StrTypes::GetalMetKomma(static_cast<double>(e.Percentage), 12, 4);
      // Removes padding before the percent sign is added. The repeat check below compares this
      // text and not Percentage, so its form has to be the same for every entry.
      std::erase(tekst, ' ');
      e.Tekst1 = kort(tekst + "%", 70);
      e.Tekst2 = v.get(V::kgEnkelSamenBovenRente);
      e.Tekst3 = v.get(V::ErgVariabelBovenRente);
    }
  }
  // The same debt entered for several acquirers: drop the repeats at the end
  // of the list (repeats further up stay, as the form has always shown them).
  auto herhaaltEerdere = [&](const TVerkrijgerLijstRegel& laatste) {
    // Stops before the last entry, which would otherwise match itself and empty the list down to
    // one. Amount and percentage text decide; the fiscal number is not compared, so the first
    // acquirer's entry is the one that stays.
    for (int i = 1; i < lijst.Aantal(); ++i)
      if (lijst[i].Bedrag1 == laatste.Bedrag1 && lijst[i].Tekst1 == laatste.Tekst1) return true;
    return false;
  };
  while (lijst.Aantal() >= 2 && herhaaltEerdere(lijst[lijst.Aantal()])) lijst.VerwijderLaatste();
  // Counted after the repeats are dropped. Debts A, B, B, A lose the last A and then the second B,
  // giving 2; A, A, B stays at 3 because B repeats nothing.
  return lijst.Aantal();
}

int VerzamelBovenmatigeRente() { return VerzamelBovenmatigeRente(aangifte(), VerkrijgerLijst); }

int VerzamelLegaten(const ReturnData& rd, TLegatenLijst& lijst) {
  namespace L = TLegaatRec;
  namespace LL = TLegaatLastRec;
  lijst.Wis();
  // The legacies of one acquirer or of the partner; legacies of the
  // acquirer's own table need an amount of at least 1, the partner's and the
  // charged ones an amount other than 0.
  auto legaat = [&](ConstRecordView item, const std::string& fiscaal, const std::string& naam) {
    TLegatenLijstRegel& e = lijst.VoegToe();
    e.FiscaalNummer = fiscaal;
    e.Bedrag = item.get(L::Waarde);
    e.Soort = item.get(L::VruchtgebruikOfBloot);
    e.Omschrijving = item.get(L::Omschrijving);
    e.Naam = naam;
    e.VrijVanRechten = item.get(L::VrijVanRechten);
    // Compared with the letter stored in this return, not with a fixed letter.
    e.Gemarkeerd = item.get(L::Geweigerd) == rd.WeigeringsLetter ? 1 : 0;
  };
  // FiscaalNummer and Naam are those of the person who receives the legacy; the heir who has to
  // pay it is in BsnBelasteErfgenaam. Soort and VrijVanRechten stay empty for these entries.
  auto lastLegaat = [&](ConstRecordView item, const std::string& fiscaal, const std::string& naam) {
    TLegatenLijstRegel& e = lijst.VoegToe();
    e.FiscaalNummer = fiscaal;
    e.LastVanAndere = 1;
    e.Gemarkeerd = item.get(LL::Geweigerd) == rd.WeigeringsLetter ? 1 : 0;
    e.Bedrag = item.get(LL::Waarde);
    e.Omschrijving = item.get(LL::Omschrijving);
    e.Naam = naam;
    e.BsnBelasteErfgenaam = fiscaalNummer(item.get(LL::BsnVerkrijger));
  };

  if (partnerInAangifte(rd)) {
    const ConstRecordView p = rd.Persoon(PersoonNr::Langstlevende);
    const std::string fiscaal = fiscaalNummer(p.get(TPersoonRec::BSN));
    // The partner's name is joined from its parts and cut to the 40 characters of the field,
    // whereas an acquirer's record already holds a single name.
    const std::string naam = kort(StrTypes::VoegNaamSamen(p.get(TPersoonRec::Voorletters),
                                                          p.get(TPersoonRec::Tussenvoegsel),
                                                          p.get(TPersoonRec::Achternaam)),
                                  40);
    for (int k = 1; k <= static_cast<int>(rd.LegatenLangstlevende.kCount); ++k) {
      const ConstRecordView item = rd.LegatenLangstlevende.entry(k);
      if (item.get(L::Waarde) != 0) legaat(item, fiscaal, naam);
    }
    for (int k = 1; k <= static_cast<int>(rd.LegatenLastLangstlevende.kCount); ++k) {
      const ConstRecordView item = rd.LegatenLastLangstlevende.entry(k);
      if (item.get(LL::Waarde) != 0) lastLegaat(item, fiscaal, naam);
    }
  }

  for (int n = 1; n <= kVerkrijgerNummers; ++n) {
    for (int g = 0; g <= 1; ++g) {
      if (!VerkrijgerInAangifte(rd, n, g)) continue;
      const ConstRecordView v = rd.Verkrijger(g, n);
      const std::string fiscaal = fiscaalNummer(v.get(V::kgSofiVerk1));
      const std::string naam = v.get(V::Naam);
      for (std::size_t k = 1; k <= V::Legaten.kCount; ++k) {
        const ConstRecordView item = v.sub(V::Legaten, k);
        // An amount of -50 is skipped here, while among the partner's legacies and the charged
        // ones it would be listed.
        if (item.get(L::Waarde) >= 1) legaat(item, fiscaal, naam);
      }
      for (std::size_t k = 1; k <= V::LegatenAnderen.kCount; ++k) {
        const ConstRecordView item = v.sub(V::LegatenAnderen, k);
        if (item.get(LL::Waarde) != 0) lastLegaat(item, fiscaal, naam);
      }
    }
  }
  return lijst.Aantal();
}

int VerzamelLegaten() { return VerzamelLegaten(aangifte(), LegatenLijst); }

void SomVerkrijgersPost(const ReturnData& rd, int k, std::int32_t& sum) {
  namespace O = TOvernameRec;
  if (k < 1 || k > static_cast<int>(O::kAantal)) rangeError("takeover item", k);
  // Adds up in a local copy so that an overflow halfway leaves the caller's sum untouched.
  std::int32_t s = sum;
  // Tests only PartnerIsVerkrijger, unlike the collectors above, which also require the partner to
  // be in this return.
  if (PartnerIsVerkrijger) s = platform::checkedAdd(s, rd.OndernemingOvernameLangstlevende.entry(k).get(O::Betaald));
  for (int n = 1; n <= kVerkrijgerNummers; ++n) {
    // Reads list 0 only and does not ask VerkrijgerInAangifte, so the records of acquirers outside
    // this return are added as well. A sum of 100 with 50 from the partner and 20 and 30 from two
    // acquirers becomes 200.
    const ConstRecordView item = rd.Verkrijger(0, n).sub(V::Overnames, static_cast<std::size_t>(k));
    s = platform::checkedAdd(s, item.get(O::Betaald));
  }
  sum = s;
}

void SomVerkrijgersPost(int k, std::int32_t& sum) { SomVerkrijgersPost(aangifte(), k, sum); }

}  // namespace returndata
