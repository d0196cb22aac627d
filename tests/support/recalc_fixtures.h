#pragma once
// Returns built in code for the recalculation's tests and benchmarks: a
// cleared return (date of death 15-06-2021, no partner, the 2021 tariff)
// and named scenarios on top of it. Each scenario fills input fields only;
// the expected results are in the tests that use it.
#include <cstdint>
#include <string>
#include <vector>

#include "returndata/calc/tariff.h"
#include "returndata/records/office.h"
#include "returndata/records/returndata.h"
#include "returndata/records/rubrics.h"

namespace recalcfix {

using namespace returndata;
namespace V = TVerkrijgerRec;

// An empty return: date of death 15-06-2021, no partner ("4"), the mark
// text "x", no lines.
inline void LegeAangifte() {
  WisAangifte();
  WisSpecificatieregels();
  BouwRubriektabel();
  WisKantoorgegevens();
  ZetTariefjaar(2021);
  ReturnData& rd = aangifte();
  rd.AangifteTeksten.set(Tekst::Overlijdensdatum, "15062021");
  rd.AangifteTeksten.set(Tekst::Partnersituatie, "4");
}

// Specificatieregel i: a bank account (340.00) of the given amount and an
// entered part of the deceased.
inline RecordView Bankrekening(int i, std::int32_t bedrag, std::int32_t ingevuldDeel = 0) {
  ReturnData& rd = aangifte();
  RecordView r = rd.SpecificatieRegels.regel(i);
  r.set(TSpecRegelRec::InGebruik, 1);
  r.set(TSpecRegelRec::Rubriekcode, "340.00");
  r.set(TSpecRegelRec::Omschrijving, "NL00BANK000000000" + std::to_string(i % 10));
  r.set(TSpecRegelRec::Bedrag, bedrag);
  r.set(TSpecRegelRec::IngevuldDeel, ingevuldDeel);
  if (rd.AantalSpecificatieregels <= i) rd.AantalSpecificatieregels = i + 1;
  return r;
}

// Acquirer n of list g with a name, a relationship code, its share of the
// estate and its usufruct fraction.
inline RecordView Verkrijger(int n, const char* code, std::int32_t teller, std::int32_t noemer,
                             std::int32_t vgTeller = 0, std::int32_t vgNoemer = 0, int g = 0) {
  RecordView r = aangifte().Verkrijger(g, n);
  const std::string naam = "Erfgenaam" + std::to_string(n) + (g ? "P" : "");
  r.set(V::Naam, naam);
  r.set(V::kgVoorlettersVerk, "A.");
  r.set(V::kgAchternaamVerk, naam);
  r.set(V::Categorie, code);
  r.set(V::ErfdeelTeller, teller);
  r.set(V::ErfdeelNoemer, noemer);
  r.set(V::VruchtgebruikTeller, vgTeller);
  r.set(V::VruchtgebruikNoemer, vgNoemer);
  return r;
}

// Legacy line k of a record: amount, free of tax ("j") and mark.
inline void Legaat(RecordView r, int k, std::int32_t bedrag, const char* vrij, const char* merk = "") {
  RecordView l = r.sub(V::Legaten, k);
  l.set(TLegaatRec::Omschrijving, "Legaat " + std::to_string(k));
  l.set(TLegaatRec::Waarde, bedrag);
  l.set(TLegaatRec::VrijVanRechten, vrij);
  l.set(TLegaatRec::Geweigerd, merk);
}

// Charged-legacy line k of a record: amount to be paid by the heir at the
// given position (list code "P" for list 1).
inline void LegaatLast(RecordView r, int k, std::int32_t bedrag, std::int32_t positie, const char* lijst = "",
                       const char* merk = "") {
  RecordView l = r.sub(V::LegatenAnderen, k);
  l.set(TLegaatLastRec::Omschrijving, "Last " + std::to_string(k));
  l.set(TLegaatLastRec::Waarde, bedrag);
  l.set(TLegaatLastRec::NummerVerkrijger, positie);
  l.set(TLegaatLastRec::Partner, lijst);
  l.set(TLegaatLastRec::Geweigerd, merk);
}

// Transferred asset k: the deed's date, the value and the price paid.
inline void Vermogensoverdracht(int k, const char* datumAkte, std::int32_t waarde, std::int32_t koopsom) {
  RecordView e = aangifte().VermogensOverdrachtTabel.entry(k);
  e.set(TVermogensOverdrachtRec::DatumAkte, datumAkte);
  e.set(TVermogensOverdrachtRec::Waarde, waarde);
  e.set(TVermogensOverdrachtRec::Koopsom, koopsom);
}

// The surviving partner, married ("1"), born on the given date.
inline void Partner(const char* geboren, std::int32_t teller, std::int32_t noemer) {
  ReturnData& rd = aangifte();
  rd.AangifteTeksten.set(Tekst::Partnersituatie, "1");
  RecordView p = rd.Persoon(PersoonNr::Langstlevende);
  p.set(TPersoonRec::Voorletters, "P.");
  p.set(TPersoonRec::Achternaam, "Partner");
  p.set(TPersoonRec::Geboortedatum, geboren);
  rd.AangifteTellers.set(116, teller);
  rd.AangifteTellers.set(117, noemer);
}

// ---------------------------------------------------------------------------
// The scenarios of the recalculation's tests.

// G8: 300,000; acquirer 1 a child 1/1, acquirer 2 "l" without a share with
// a tax-free legacy of 50,000.
inline void LegaatVrijVanRecht(const char* merk = "") {
  LegeAangifte();
  Bankrekening(1, 300000);
  Verkrijger(1, "b", 1, 1);
  Legaat(Verkrijger(2, "l", 0, 0), 1, 50000, "j", merk);
}

// Statutory division: married in community, no will, three children with a
// quarter each and a third of the usufruct claim; 800,000 in the community.
inline void WettelijkeVerdeling() {
  LegeAangifte();
  ReturnData& rd = aangifte();
  Partner("01061959", 1, 4);
  rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, "n");
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "n");
  rd.AangifteTellers.set(Teller::AantalKinderen, 3);
  Bankrekening(1, 800000, 0);
  for (int n = 1; n <= 3; ++n) Verkrijger(n, "b", 1, 4, 1, 3);
}

// A will giving the partner the usufruct: two children each half the bare
// ownership of 500,000.
inline void VruchtgebruikTestament() {
  LegeAangifte();
  ReturnData& rd = aangifte();
  Partner("01011954", 0, 1);
  rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, "j");
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "j");
  rd.AangifteKeuzes.set(Keuze::HeelVermogenEen, "n");
  rd.AangifteKeuzes.set(Keuze::AndereVorm, "v");
  Bankrekening(1, 500000);
  for (int n = 1; n <= 2; ++n) Verkrijger(n, "b", 1, 2, 1, 2);
}

// The partner's tax-free legacy of 1,000,000 out of 1,500,000; one child.
inline void PartnerLegaat() {
  LegeAangifte();
  ReturnData& rd = aangifte();
  Partner("01011954", 0, 1);
  rd.AangifteKeuzes.set(Keuze::Huwelijksvoorwaarden, "j");
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "j");
  rd.AangifteKeuzes.set(Keuze::HeelVermogenEen, "n");
  rd.AangifteKeuzes.set(Keuze::AndereVorm, "a");
  Bankrekening(1, 1500000);
  RecordView l = rd.LegatenLangstlevende.entry(1);
  l.set(TLegaatRec::Omschrijving, "Legaat partner");
  l.set(TLegaatRec::Waarde, 1000000);
  l.set(TLegaatRec::VrijVanRechten, "j");
  Verkrijger(1, "b", 1, 1);
}

// A child with two thirds who acquires jointly with its own partner (list
// 1) who has one third; 300,000.
inline void GezamenlijkeVerkrijging() {
  LegeAangifte();
  Bankrekening(1, 300000);
  Verkrijger(1, "b", 2, 3);
  Verkrijger(1, "b", 1, 3, 0, 0, 1);
}

// Two children with half each; child 2 receives 10,000 charged to child 1.
inline void LegaatTenLasteVanAnder() {
  LegeAangifte();
  Bankrekening(1, 300000);
  Verkrijger(1, "b", 1, 2);
  LegaatLast(Verkrijger(2, "b", 1, 2), 1, 10000, 1);
}

// A return on every main path of the recalculation: a married partner
// with a will that leaves the partner the usufruct, an own dwelling, rented
// real estate, an enterprise with acquirers' shares, a mortgage, a debt to
// heirs, a gift on paper, pensions, transferred assets and a two-stage
// acquisition.
inline void AlleWegen() {
  LegeAangifte();
  ReturnData& rd = aangifte();
  Partner("01011950", 1, 4);
  rd.AangifteKeuzes.set(Keuze::TestamentJN, "j");
  rd.AangifteKeuzes.set(Keuze::HeelVermogenEen, "n");
  rd.AangifteKeuzes.set(Keuze::AndereVorm, "v");
  Bankrekening(1, 250000);
  Bankrekening(2, 80000);

  RecordView w = rd.EigenWoningTabel.entry(1);
  w.set(TEigenWoningRec::WozJaarOverlijden, 350000);
  w.set(TEigenWoningRec::WozVolgendJaar, 360000);

  RecordView oz = rd.OnroerendeZaakTabel.entry(1);
  oz.set(TOnroerendeZaakRec::ErgVerhuurd, "g");
  oz.set(TOnroerendeZaakRec::WozWaarde, 240000);
  oz.set(TOnroerendeZaakRec::KgHuurbedragOnroer, 9000);

  RecordView ond = rd.OndernemingTabel.entry(6);
  ond.set(TOndernemingRec::Naam, "Bedrijf BV");
  ond.set(TOndernemingRec::KgGoingOND, 400000);
  ond.set(TOndernemingRec::KgLiquidatieOND, 300000);

  rd.HypotheekTabel.entry(1).set(THypotheekRec::kgHypotheekStand.at(1), 150000);

  RecordView sch = rd.SchuldErfgenamenTabel.entry(1);
  sch.set(TSchuldErfgenamenRec::KgSchuldBedragErfgenamen, 20000);

  RecordView gift = rd.SchenkingOpPapierTabel.entry(1);
  gift.set(TSchenkingOpPapierRec::KgDatumAKteSchenking, "01022015");
  gift.set(TSchenkingOpPapierRec::KgBedragSchenkingOpPapier.at(1), 10000);
  gift.sub(TSchenkingOpPapierRec::Persoon).set(TPersoonRec::Achternaam, "Erfgenaam1");

  Vermogensoverdracht(1, "01012018", 90000, 30000);

  for (int n = 1; n <= 3; ++n) {
    RecordView r = Verkrijger(n, "b", 1, 4, 1, 3);
    r.set(V::kgGebDatVerk1, "0101198" + std::to_string(n));
    RecordView aandeel = r.sub(V::Bedrijfsopvolging, 6);
    aandeel.set(TBedrijfsopvolgingRec::Verkregen, 100000);
    aandeel.set(TBedrijfsopvolgingRec::VerzoektVrijstelling, "j");
    aandeel.set(TBedrijfsopvolgingRec::Conserverend, n == 2 ? "j" : "n");
  }
  RecordView r1 = rd.Verkrijger(0, 1);
  RecordView pen = r1.sub(V::Pensioenen, 1);
  pen.set(TVerkrijgerRec::Pensioen::BedragPerJaar, 6000);
  pen.set(TVerkrijgerRec::Pensioen::StartOp, "15062021");
  pen.set(TVerkrijgerRec::Pensioen::Soort, "p");
  r1.sub(V::FictieBezit, 1).set(TOverdrachtDeelRec::VruchtgebruikOfEigendom, "e");
  RecordView r2 = rd.Verkrijger(0, 2);
  r2.set(V::TweetrapsVerkrijging, 40000);
  r2.set(V::TweetrapsTotaal, 60000);
  r2.set(V::CategorieEerder, "f");
  Legaat(r2, 1, 15000, "j");
  LegaatLast(rd.Verkrijger(0, 3), 1, 5000, 2);  // the partner is 1: acquirer 1
  Verkrijger(3, "b", 1, 4, 1, 3);
  Verkrijger(3, "b", 0, 0, 0, 0, 1).set(V::Naam, "Partner van 3");
  Legaat(rd.Verkrijger(1, 3), 1, 8000, "j");
}

struct Scenario {
  const char* naam;
  void (*bouw)();
};

// Every return of the recalculation's tests, for table-driven checks.
inline const std::vector<Scenario>& AlleScenarios() {
  static const std::vector<Scenario> s = {
      {"empty return", [] { LegeAangifte(); }},
      {"one child", [] {
         LegeAangifte();
         Bankrekening(1, 500000);
         Verkrijger(1, "b", 1, 1);
       }},
      {"tax-free legacy with primary right", [] { LegaatVrijVanRecht(); }},
      {"marked legacy", [] { LegaatVrijVanRecht("x"); }},
      {"statutory division", [] { WettelijkeVerdeling(); }},
      {"will usufruct", [] { VruchtgebruikTestament(); }},
      {"partner's tax-free legacy", [] { PartnerLegaat(); }},
      {"joint acquisition", [] { GezamenlijkeVerkrijging(); }},
      {"charged legacy", [] { LegaatTenLasteVanAnder(); }},
      {"every main path", [] { AlleWegen(); }},
  };
  return s;
}

// The largest return: the partner counting, all 199 x 2 records named with
// shares, legacies, charged legacies and pensions, 1,000 lines over all
// line rubrics and every estate table filled.
inline void MaximaleAangifte() {
  AlleWegen();
  ReturnData& rd = aangifte();
  for (int n = 1; n <= 199; ++n) {
    RecordView a = Verkrijger(n, n % 3 == 0 ? "f" : (n % 5 == 0 ? "l" : "b"), 1, 400, 1, 398);
    RecordView p = Verkrijger(n, "b", 1, 400, 0, 0, 1);
    for (int k = 1; k <= 10; ++k) Legaat(a, k, 100 + k, k % 2 ? "j" : "n");
    Legaat(p, 1, 250, "j");
    LegaatLast(a, 1, 50, n % 199 + 1);
    RecordView pen = a.sub(V::Pensioenen, 1);
    a.set(V::kgGebDatVerk1, "01011970");
    pen.set(TVerkrijgerRec::Pensioen::BedragPerJaar, 1200);
    pen.set(TVerkrijgerRec::Pensioen::StartOp, "15062021");
    pen.set(TVerkrijgerRec::Pensioen::Soort, "p");
  }
  std::vector<std::string> rubrieken;
  for (int i = 1; i <= 1000; ++i) {
    RecordView r = Bankrekening(i, 1000 + i);
    if (i % 2 == 0) r.set(TSpecRegelRec::Rubriekcode, "340.10");
  }
  for (int k = 1; k <= 3; ++k) rd.EigenWoningTabel.entry(k).set(TEigenWoningRec::WozJaarOverlijden, 200000 + k);
  for (int k = 1; k <= 50; ++k) {
    RecordView oz = rd.OnroerendeZaakTabel.entry(k);
    oz.set(TOnroerendeZaakRec::WozWaarde, 100000 + k);
    oz.set(TOnroerendeZaakRec::ErgVerhuurd, k % 2 ? "g" : "n");
    oz.set(TOnroerendeZaakRec::KgHuurbedragOnroer, 5000);
  }
  for (int k = 1; k <= 10; ++k) {
    rd.HypotheekTabel.entry(k).set(THypotheekRec::kgHypotheekStand.at(1), 10000 + k);
    rd.SchuldErfgenamenTabel.entry(k).set(TSchuldErfgenamenRec::KgSchuldBedragErfgenamen, 1000 + k);
    rd.OnverdeeldeBoedelTabel.entry(k).set(TOnverdeeldeBoedelRec::Waarde, 5000 + k);
    rd.LegatenLangstlevende.entry(k).set(TLegaatRec::Waarde, 300 + k);
  }
  for (int k = 1; k <= 40; ++k) {
    RecordView g = rd.SchenkingOpPapierTabel.entry(k);
    g.set(TSchenkingOpPapierRec::KgDatumAKteSchenking, "01022015");
    g.set(TSchenkingOpPapierRec::KgBedragSchenkingOpPapier.at(1), 1000 + k);
  }
  for (int k = 1; k <= 12; ++k) {
    RecordView e = rd.VermogensOverdrachtTabel.entry(k);
    e.set(TVermogensOverdrachtRec::DatumAkte, "01012018");
    e.set(TVermogensOverdrachtRec::Waarde, 20000 + k);
  }
  for (int k = 1; k <= 10; ++k) rd.OndernemingTabel.entry(k).set(TOndernemingRec::KgGoingOND, 50000 + k);
}

}  // namespace recalcfix
