/*
 * Chooses the nominal rate and interest kind from the answers on the will and the statutory
 * division, then derives the claim, usufruct and comparison rates from them. The partner's age,
 * life expectancy and the division flag must be current before the call, because the results are
 * stored and not recomputed on reading.
 */
#include "returndata/calc/claiminterest.h"

#include <cmath>
#include <string>

#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/calc/valuation.h"
#include "returndata/records/returndata.h"

using namespace returndata;

bool EnkelvoudigeRenteVlag = false;

namespace {
// Int(x x 100 + 0.5) / 100: two decimals, half up for positive rates.
long double TweeDecimalen(long double x) { return std::trunc(x * 100.0L + 0.5L) / 100.0L; }
}  // namespace

void BepaalVorderingsrente() {
  ReturnData& rd = aangifte();
  auto& keuzes = rd.AangifteKeuzes;
  auto& bedragen = rd.AangifteBedragen;

  keuzes.set(Keuze::Keuze59, "n");
  rd.AangifteTellers.set(Teller::FactorUitvBesl,
                         LeeftijdsFactor(rd.AangifteTellers.get(Teller::LeeftijdLangstlevende)));

  // This default, with an empty kind, remains when neither block below applies.
  long double nominaal = 6.0L;
  std::string soort;
  EnkelvoudigeRenteVlag = false;
  // Stays 0 if the conversion further down throws.
  bedragen.set(Bedrag::Vorderingsrente, 0.0L);

  const std::string vorm = keuzes.get(Keuze::Verdelingsvorm);
  if (vorm == "1" || vorm == "4") {
    keuzes.set(Keuze::Keuze59, "j");
    nominaal = bedragen.get(Bedrag::RentepercTestament);
    soort = keuzes.get(Keuze::EnkelSamenTestament).substr(0, 1);
    if (keuzes.get(Keuze::AfsprakenRente2) == "j") {
      nominaal = bedragen.get(Bedrag::NieuweRente2);
      soort = keuzes.get(Keuze::Enkelvoudig2);
    }
  }
  // Runs after the will's block, so it overrides the rate and kind set there.
  if (keuzes.get(Keuze::TestamentJN) != "j" && WettelijkeVerdelingVanToepassing) {
    keuzes.set(Keuze::Keuze59, "j");
    if (keuzes.get(Keuze::AfsprakenRente1) != "j") {
      // Without an agreed rate the claim bears no interest, and the simple kind skips the
      // conversion.
      nominaal = 0.0L;
      // A char: GCC 12 falsely warns (-Wrestrict) when a one-character
      // literal is assigned to a std::string and inlined.
      soort = 's';
    } else {
      nominaal = bedragen.get(Bedrag::NieuweRente1);
      soort = keuzes.get(Keuze::Enkelvoudig1);
    }
  }
  if (nominaal > 100.0L) nominaal = 0.0L;
  bedragen.set(Bedrag::NominaleRente, nominaal);
  keuzes.set(Keuze::RenteSoort, soort);

  const long double levensverwachting = bedragen.get(Bedrag::OverlevingsJaren);
  long double vorderingsrente;
  // Any other kind, including an empty one, is converted. A nominal 6 over 10 years becomes 4.81,
  // leaving 1.19 for the usufruct.
  if (soort != "S" && soort != "s") {
    vorderingsrente = TweeDecimalen(EnkelvoudigNaarSamengesteld(nominaal, levensverwachting));
  } else {
    EnkelvoudigeRenteVlag = true;
    vorderingsrente = nominaal;
  }
  bedragen.set(Bedrag::Vorderingsrente, vorderingsrente);
  bedragen.set(Bedrag::VruchtgebruikRente, 6.0L - vorderingsrente);
  bedragen.set(Bedrag::EnkelvoudigBijZesProcent,
               TweeDecimalen(SamengesteldNaarEnkelvoudig(6.0L, levensverwachting)));
}
