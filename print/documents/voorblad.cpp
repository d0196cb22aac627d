/*
 * Prints the cover page in two halves, each flushed by its own PrintBuffer: first the title and
 * the reply address, then the details of the adviser's office. Without office details the function
 * stops after the first half, which is already out by then. Small helpers leave the label column
 * empty, so that plain lines still land in the value column.
 */
#include "print/documents/voorblad.h"

#include "foundation/strtypes.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/records/office.h"

using namespace documenten;

namespace {
constexpr int kOverlijdensdatum = 4;  // AangifteTeksten: "ddmmyyyy"
constexpr int kWaardeKolom = 38;

// The braces build a two-character string from the marks; parentheses would read them as a count
// and a fill character. The marks close in the reverse order of opening.
std::string Vet(const std::string& tekst) {
  return std::string{Opmaak::VetAan, Opmaak::VeldBegin} + tekst + std::string{Opmaak::VeldEind, Opmaak::VetUit};
}

void Regel(const std::string& tekst) { PrintTweeKolommen("", tekst, kWaardeKolom); }

void AdresRegels(const std::string& adresregel, const std::string& locatie, const std::string& postcode,
                 const std::string& plaats) {
  PrintTweeKolommen("Adres", adresregel, kWaardeKolom);
  PrintTekstRegelAlsGevuld("", locatie, kWaardeKolom);
  PrintTweeKolommen("Postcode en plaats", postcode + "  " + plaats, kWaardeKolom);
}
}  // namespace

void PrintVoorblad(int soort) {
  PrintRegel(LijnRegel());
  PrintLegeRegel();
  PrintLegeRegel();
  PrintDrieKolommen("", BelastingjaarTekst, Vet("ERFBELASTING"), 32, 7);
  Regel(Vet("AANGIFTE"));
  if (DatumNa28022019(Aangifte().AangifteTeksten.get(returndata::TekstNr{kOverlijdensdatum})))
    Regel(CursiefTekst("Verzendverslag"));
  if (soort == 2) Regel(CursiefTekst("en Rapport"));
  PrintLegeRegel();
  Regel("Correspondentieadres Belastingdienst");
  Regel("Kantoor Eindhoven");
  Regel("Antwoordnummer 14660");
  Regel("5600 WK  Eindhoven");
  PrintBuffer();

  if (returndata::KantoorgegevensLeeg()) return;
  const returndata::TKantoorGegevens& k = returndata::KantoorGegevens;
  PrintLegeRegel();
  Regel("Gegevens kantoor");
  Regel(DataTekst(k.Naam1));
  PrintTekstRegelAlsGevuld("", DataTekst(k.Naam2), kWaardeKolom);
  Regel("Beconnummer " + DataTekst(k.Beconnummer));
  // The postal address wins over the visiting address. The test is on the left-trimmed text, so a
  // line of only spaces counts as empty and the visiting address, with its own postcode and town,
  // is printed instead; with both blank there are no address rows.
  std::string post, bezoek;
  returndata::KantoorPostadresregel(post);
  returndata::KantoorAdresregel(bezoek);
  if (!StrTypes::TrimLinks(post).empty())
    AdresRegels(DataTekst(StrTypes::TrimLinks(post)), DataTekst(k.PostLocatie), DataTekst(k.PostPostcode),
                DataTekst(k.PostPlaats));
  else if (!StrTypes::TrimLinks(bezoek).empty())
    AdresRegels(DataTekst(StrTypes::TrimLinks(bezoek)), DataTekst(k.BezoekLocatie),
                DataTekst(k.BezoekPostcode), DataTekst(k.BezoekPlaats));
  PrintTekstRegelAlsGevuld("Telefoonnummer", DataTekst(k.Telefoon), kWaardeKolom);
  PrintTekstRegelAlsGevuld("Faxnummer", DataTekst(k.Fax), kWaardeKolom);
  PrintTekstRegelAlsGevuld("E-mail", DataTekst(k.Email), kWaardeKolom);
  PrintBuffer();
}
