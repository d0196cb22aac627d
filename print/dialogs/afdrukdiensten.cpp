/*
 * Hands the printing's shared names out by reference, so a caller that keeps GetAangifteNaam's
 * result sees a later ZetAangifteNaam; names of up to 40 characters pass whole.
 */
#include "print/dialogs/afdrukdiensten.h"

namespace {
std::string aangifteNaam;
}

void ZetPrinterInstellingenNaam(const std::string& naam) { PrinterBestandsnaam = naam; }
const std::string& PrinterInstellingenNaam() { return PrinterBestandsnaam; }

void WisAfdrukRunVlaggen() {
  ZetToonGroep(TInstellingGroep::KopTeksten, false);
  ZetToonGroep(TInstellingGroep::KantoorNaam, false);
}

void ZetAangifteNaam(const std::string& naam) { aangifteNaam = naam.substr(0, 40); }
const std::string& GetAangifteNaam() { return aangifteNaam; }
