/*
 * Computes how far the children's claim, grown at a simple rate up to the second death, exceeds
 * the same claim grown at 6 % compound. BrBerekenAlles first copies the return's dates when
 * BrKoppelen is "j", then BrBereken settles the rate and fills the three result fields. The rate
 * is either typed, through BrZetRente, or derived again on each run by LeidRenteAf from the life
 * expectancy. BrVoorlopigMelding reads the table mark that the last run left, so it belongs after
 * BrBereken.
 */
#include "ui/screens/tools/calc/bovenmatigerente.h"

#include <cmath>

#include "foundation/dates.h"
#include "foundation/numberparsing.h"
#include "foundation/rounding.h"
#include "foundation/texts.h"
#include "platform/checked.h"
#include "platform/errors.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/lifetables.h"

TBovenmatigeRenteGegevens& BovenmatigeRenteGegevens() {
  static TBovenmatigeRenteGegevens gegevens;
  return gegevens;
}

void BrZetRente(TBovenmatigeRenteGegevens& g, long double rente) {
  g.BrRente = rente;
  g.BrRenteAfgeleid = rente < 1E-8L;
}

void BrKoppelAangifte(TBovenmatigeRenteGegevens& g, const std::string& overlijdensdatum,
                      const std::string& geboortedatum) {
  // Only the first eight characters, ddmmyyyy, are taken; an empty date stays empty and makes
  // BrBereken stop early.
  g.BrOverlijdenLL = overlijdensdatum.substr(0, 8);
  g.BrGeboortedatumLL = geboortedatum.substr(0, 8);
}

namespace {

// Needs both dates at full length, which BrBereken checks first: the year is cut from position 4,
// so "15031995" gives 1995. When 31 December 1991 is not before the first death, the rate is 0 and
// no table is consulted.
void LeidRenteAf(TBovenmatigeRenteGegevens& g) {
  g.BrVoorlopigeTabel = false;
  g.BrBron.clear();
  if (!StrTypes::DatumEerder("31121991", g.BrEersteOverlijden)) {
    g.BrRente = 0.0L;
    return;
  }
  const std::int32_t leeftijd = LeeftijdOpDatum(g.BrGeboortedatumLL, g.BrEersteOverlijden);
  // Every value other than "m" or "M", the empty one included, counts as 1.
  const std::int32_t geslacht = StrTypes::KleineLetters(g.BrGeslacht) == "m" ? 0 : 1;
  const std::int32_t jaar = StrTypes::TekstNaarIntDef(g.BrEersteOverlijden.substr(4, 4));
  bool gepubliceerd = true;
  g.BrLevensverwachting = Levensverwachting(geslacht, "A", jaar, leeftijd, gepubliceerd);
  if (!gepubliceerd && g.BrLevensverwachting > 0.0L) {
    g.BrVoorlopigeTabel = true;
    g.BrBron = BronLevensverwachting("A", jaar);
  }
  g.BrRente = SamengesteldNaarEnkelvoudig(6.0L, g.BrLevensverwachting);
}

}  // namespace

bool BrBereken(TBovenmatigeRenteGegevens& g) {
  g.BrWaardeEnkelvoudig = 0;
  g.BrWaardeSamengesteld = 0;
  g.BrBovenmatigeRente = 0;
  // Incomplete input is no failure: the results stay 0, a typed rate is kept and a derived one is
  // dropped.
  if (g.BrEersteOverlijden.size() != 8 || g.BrGeboortedatumLL.size() != 8) {
    if (g.BrRenteAfgeleid) {
      g.BrRente = 0.0L;
      g.BrVoorlopigeTabel = false;
    }
    return true;
  }
  try {
    // A rate of practically 0 also switches the derived mark on, and it stays on until BrZetRente
    // gets a real rate.
    if (g.BrRenteAfgeleid || g.BrRente < 1E-8L) {
      g.BrRenteAfgeleid = true;
      LeidRenteAf(g);
    } else {
      // A typed rate comes from no table.
      g.BrVoorlopigeTabel = false;
      g.BrBron.clear();
    }
    if (g.BrOverlijdenLL.size() == 8 && !StrTypes::DatumEerder(g.BrOverlijdenLL, g.BrEersteOverlijden)) {
      const long double jaren = JarenTussenDatums(g.BrEersteOverlijden, g.BrOverlijdenLL);
      const long double vordering = g.BrVordering;
      // A claim of 100000 at 10 % over 5 years gives 150000 simple and 133822 compound, so 16178
      // is excess. The tiny addition keeps a product just under a whole number from losing a unit
      // in the truncation.
      const std::int32_t enkelvoudig =
          platform::checkedTrunc(vordering * g.BrRente / 100.0L * jaren + 1E-8L + vordering);
      const std::int32_t samengesteld =
          platform::checkedTrunc(Macht(1.06L, jaren) * vordering + 1E-8L);
      g.BrWaardeEnkelvoudig = enkelvoudig;
      g.BrWaardeSamengesteld = samengesteld;
      g.BrBovenmatigeRente = StrTypes::NietNegatief(platform::checkedSub(enkelvoudig, samengesteld));
    }
    return true;
  } catch (const platform::EIntOverflow&) {
  } catch (const platform::ERangeError&) {
  }
  // One value may already be stored when the subtraction fails, so all three are cleared together.
  g.BrWaardeEnkelvoudig = 0;
  g.BrWaardeSamengesteld = 0;
  g.BrBovenmatigeRente = 0;
  return false;
}

bool BrBerekenAlles(TBovenmatigeRenteGegevens& g, const std::string& overlijdensdatum,
                    const std::string& geboortedatum) {
  if (StrTypes::KleineLetters(g.BrKoppelen) == "j") BrKoppelAangifte(g, overlijdensdatum, geboortedatum);
  return BrBereken(g);
}

std::string BrVoorlopigMelding(const TBovenmatigeRenteGegevens& g) {
  if (!g.BrVoorlopigeTabel) return {};
  return "Levensverwachting uit voorlopige tabel (" + g.BrBron + "); niet gebruiken voor de aangifte";
}
