#pragma once
// Interest conversion: a simple yearly rate to the equal compound rate over
// a term, or the reverse.
#include <string>

struct TRenteOmrekeningGegevens {
  long double RsRente = 0.0L;
  long double RsLooptijd = 0.0L;
  std::string RsSoort;  // "e"/"E" simple to compound, "s"/"S" the reverse
  std::string RsStartdatum;
  std::string RsEinddatum;
  long double RsResultaat = 0.0L;
};
TRenteOmrekeningGegevens& RenteOmrekeningGegevens();

// False when the arithmetic failed (the result is then 0).
bool RsCalcPagina(TRenteOmrekeningGegevens& g);
// "Enkelvoudig rentepercentage" for "s", else "Samengesteld rentepercentage".
std::string RsResultaatLabel(const TRenteOmrekeningGegevens& g);
