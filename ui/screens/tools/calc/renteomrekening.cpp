/*
 * Converts an interest rate between simple and compound over a term, in the direction RsSoort
 * gives. RsCalcPagina and RsResultaatLabel test RsSoort in the same way, so the label matches the
 * result.
 */
#include "ui/screens/tools/calc/renteomrekening.h"

#include "foundation/dates.h"
#include "foundation/texts.h"
#include "platform/errors.h"
#include "returndata/calc/calchelpers.h"

TRenteOmrekeningGegevens& RenteOmrekeningGegevens() {
  static TRenteOmrekeningGegevens gegevens;
  return gegevens;
}

bool RsCalcPagina(TRenteOmrekeningGegevens& g) {
  // Two valid dates replace a typed term.
  if (StrTypes::DatumGeldig(g.RsStartdatum) && StrTypes::DatumGeldig(g.RsEinddatum))
    g.RsLooptijd = JarenTussenDatums(g.RsStartdatum, g.RsEinddatum);
  // Cleared before the early return, so an old result does not outlive emptied input.
  g.RsResultaat = 0.0L;
  if (g.RsLooptijd < 1E-8L || g.RsRente < 1E-8L) return true;
  try {
    // For "s", 6 % compound over 10 years grows to 1.7908 times, about 7.91 % simple. Any other
    // value, also an empty one, converts the other way.
    if (StrTypes::KleineLetters(g.RsSoort) == "s")
      g.RsResultaat = SamengesteldNaarEnkelvoudig(g.RsRente, g.RsLooptijd);
    else
      g.RsResultaat = EnkelvoudigNaarSamengesteld(g.RsRente, g.RsLooptijd);
    return true;
  } catch (const platform::ERangeError&) {
  } catch (const platform::EIntOverflow&) {
  }
  g.RsResultaat = 0.0L;
  return false;
}

std::string RsResultaatLabel(const TRenteOmrekeningGegevens& g) {
  return StrTypes::KleineLetters(g.RsSoort) == "s" ? "Enkelvoudig rentepercentage"
                                                   : "Samengesteld rentepercentage";
}
