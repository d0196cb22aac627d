/*
 * Turns the dialog's two dates into an age and has the valuation module capitalise with it. The
 * data runs through the shared Kapitalisatie variables, so the age must be set before
 * BerekenKapitalisatie is called.
 */
#include "ui/screens/tools/calc/kapitaliseren.h"

#include <stdexcept>

#include "foundation/dates.h"
#include "platform/errors.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/valuation.h"

TKapitaliserenGegevens& KapitaliserenGegevens() {
  static TKapitaliserenGegevens gegevens;
  return gegevens;
}

bool KapCalcPagina(TKapitaliserenGegevens& g) {
  // While either date is empty the typed age stays. Born 02071950 and calculated at 01072020, the
  // age is 69, as the birthday is a day away.
  if (!g.DatumBerekening.empty() && !g.GeboortedatumLL.empty()) {
    if (StrTypes::DatumGeldig(g.GeboortedatumLL) && StrTypes::DatumGeldig(g.DatumBerekening))
      KapitalisatieLeeftijd = LeeftijdOpDatum(g.GeboortedatumLL, g.DatumBerekening);
    else
      KapitalisatieLeeftijd = 0;
  }
  try {
    BerekenKapitalisatie();
    return true;
  } catch (const platform::EIntOverflow&) {
  } catch (const platform::ERangeError&) {
  }
  // The amounts are cleared so that no half-finished result stays visible; the age is kept.
  KapitalisatieJaarbedrag = 0;
  KapitalisatieFactor = 0;
  KapitalisatieWaarde = 0;
  KapitalisatieBlootEigendom = 0;
  return false;
}

bool KapOvernemenUitAangifte(TKapitaliserenGegevens& g, const std::string& overlijdensdatum,
                             const std::string& geboortedatumPartner) {
  // Both dates are overwritten, and an empty birth date of the partner leaves the age as it was.
  g.DatumBerekening = overlijdensdatum.substr(0, 8);
  g.GeboortedatumLL = geboortedatumPartner.substr(0, 8);
  return KapCalcPagina(g);
}

std::string KapLeeftijdLabel(const std::string& afhankelijk, const std::string& vorige) {
  if (afhankelijk == "1") return "Leeftijd";
  if (afhankelijk == "2") return "Leeftijd van de jongste";
  if (afhankelijk == "3") return "Leeftijd van de oudste";
  return vorige;
}
