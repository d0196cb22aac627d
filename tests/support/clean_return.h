#pragma once
// A return on which no check fires: the realistic return of the electronic
// return's tests, taken into the program's one return (aangifte()),
// completed where the checks ask for more (addresses, the sender's place,
// the deceased's address) and recalculated. The check tests change a few
// named fields of it, recalculate or set a computed value, and list the
// findings they expect.
#include "returndata/calc/personchecks.h"
#include "returndata/calc/recalculation.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/returnfile.h"
#include "tests/support/clean_return_estate.h"
#include "tests/support/erven2021_fixture.h"

namespace checksfixture {

// Fills aangifte() and recalculates it; returns it.
inline returndata::ReturnData& schoneAangifte() {
  using namespace returndata;
  auto bron = erven2021fixture::RealistischeAangifte();
  ReturnData& rd = aangifte();
  WisAangifte();
  KopieerOpgeslagenAangifte(*bron, rd);
  VulAanVoorBezitEnVerkrijgers(rd);
  ZetTariefjaar(2021);
  // The addresses of the deceased, the partner, the contact person (house
  // number in digits) and the sender.
  erven2021fixture::ZetAdres(rd.Adres(AdresNr::Overledene), true, "Kerkstraat", "12", "", "3811CV", "Amersfoort",
                             "NL");
  erven2021fixture::ZetAdres(rd.Adres(AdresNr::Langstlevende), true, "Kerkstraat", "12", "", "3811CV",
                             "Amersfoort", "NL");
  erven2021fixture::ZetAdres(rd.Adres(AdresNr::Contactpersoon), true, "Stationsweg", "12", "", "3811AB",
                             "Amersfoort", "NL");
  erven2021fixture::ZetAdres(rd.Adres(AdresNr::Verzender), true, "Stationsweg", "12", "", "3811AA", "Amersfoort",
                             "NL");
  // BECON numbers that pass the weighted test (6+10+12+12+10 = 50, 50 mod 11 = 6).
  rd.AangifteTeksten.set(Tekst::VerzendIDnummer1, "123456");
  rd.AangifteTeksten.set(Tekst::CorrIDnummer2, "123456");
  // The whole estate to one acquirer without a claim of the other heirs.
  rd.AangifteKeuzes.set(Keuze::Vordering, "n");
  // The acquirers' names as the acquirer screen keeps them beside the person.
  rd.Verkrijger(0, 1).set(TVerkrijgerRec::Naam, "M. van der Berg");
  rd.Verkrijger(1, 1).set(TVerkrijgerRec::Naam, "S. Visser");
  rd.Verkrijger(0, 2).set(TVerkrijgerRec::Naam, "Stichting Hulp & Zorg");
  HerberekenAangifte();
  return rd;
}

// The largest return (every acquirer slot, every collected list at its
// limit) in aangifte(), recalculated; for the checks' benchmark.
inline returndata::ReturnData& maximaleAangifte() {
  using namespace returndata;
  auto bron = erven2021fixture::MaximaleAangifte();
  ReturnData& rd = aangifte();
  WisAangifte();
  KopieerOpgeslagenAangifte(*bron, rd);
  ZetTariefjaar(2021);
  HerberekenAangifte();
  return rd;
}

}  // namespace checksfixture
