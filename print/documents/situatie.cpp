/*
 * Prints the document that tells the deceased's situation in words: a heading with personal
 * details, the marital or partnership situation, free-text blocks 1 and 3 and the list of
 * enclosures. PrintDocOverig fixes the order, and each part reads its own answers and texts from
 * the current return and closes its lines with PrintBuffer. AfdrukDocOverig runs the whole as a
 * print task and turns an EZylFouten into a message box.
 */
#include "print/documents/situatie.h"

#include <string>

#include "foundation/dates.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "print/documents/documenthulp.h"
#include "print/documents/documentstart.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/printprimitieven.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/tariff.h"
#include "returndata/records/persons.h"
#include "returndata/records/textblocks.h"

using documenten::Aangifte;
using documenten::Keuze;
using documenten::KeuzeIs;
using documenten::Tekst;

namespace {
namespace P = returndata::TPersoonRec;
std::string Vet(const std::string& tekst) {
  return std::string(1, Opmaak::VetAan) + Opmaak::VeldBegin + tekst + Opmaak::VeldEind + Opmaak::VetUit;
}
// An empty date stays empty, so the column is left blank and DatumMetScheiding gets only filled
// dates.
std::string Datum(const std::string& ddmmjjjj) {
  return ddmmjjjj.empty() ? std::string() : StrTypes::DatumMetScheiding(ddmmjjjj, '-');
}
}  // namespace

void PrintOverledeneKop() {
  PrintRegel(LijnRegel());
  PrintLegeRegel();
  PrintLegeRegel();
  PrintDrieKolommen("", TariefjaarTekst, Vet("ERFBELASTING"), 32, 6);
  PrintBetreftNalatenschap();
  const auto overledene = Aangifte().Persoon(returndata::PersoonNr::Overledene);
  PrintTweeKolommen("Geboortedatum", Datum(DataTekst(overledene.get(P::Geboortedatum))), 38);
  PrintLegeRegel();
  PrintTweeKolommen("Adres", DataTekst(returndata::StraatOverledene()), 38);
  PrintTweeKolommen("Postcode en woonplaats", DataTekst(returndata::PostcodePlaatsOverledene()), 38);
  PrintTweeKolommen("Land", Tekst(135), 38);
  PrintBuffer();
}

void PrintLangstlevendeNaam() { PrintRegel(DataTekst(returndata::NaamPersoon(returndata::PersoonNr::Langstlevende))); }

void PrintDatumHuwelijksvoorwaarden(bool huwelijk) {
  // Choice 2 must be "j" or "a", the two regimes with conditions in a deed; for other values
  // PrintSituatieAlgemeen prints community of property, so there is no deed date to show.
  if (!KeuzeIs(2, "j") && !KeuzeIs(2, "a")) return;
  PrintTweeKolommen(huwelijk ? "Datuum akte huwelijksvoorwaarden" : "Datum akte partnervoorwaarden",
                    LinksVeld(Datum(Tekst(141)), 10), 29);
}

void PrintSituatieAlgemeen() {
  PrintKop1("Situatie en algemene gegevens");
  const std::string situatie = Aangifte().AangifteTeksten.get(returndata::TekstNr{12});
  const std::string naam = DataTekst(returndata::NaamOverledene());
  const std::string regime = Keuze(2);
  // A situation other than 1, 2 or 3 prints no sentence here, and the block goes straight on to
  // the will.
  if (situatie == "1") {
    PrintRegel("De overledene " + naam + " was op de sterfdag gehuwd");
    // The line stops in mid-sentence because PrintLangstlevendeNaam completes it with the name on
    // the next line. Every regime but "j" and "a", an empty one included, counts as community of
    // property.
    PrintRegel(regime == "j"   ? "onder huwelijksvoorwaarden met "
               : regime == "a" ? "onder huwelijksvoorwaarden met finaal verrekenbeding met"
                               : "in gemeenschap van goederen met");
    PrintLangstlevendeNaam();
    PrintDatumHuwelijksvoorwaarden(true);
  } else if (situatie == "2") {
    PrintRegel("De overledene " + naam + " was op de sterfdag geregistreerd partner");
    PrintRegel(regime == "j"   ? "onder partnervoorwaarden met "
               : regime == "a" ? "onder partnervoorwaarden met finaal verrekenbeding met"
                               : "in gemeenschap van goederen met ");
    PrintLangstlevendeNaam();
    PrintDatumHuwelijksvoorwaarden(false);
  } else if (situatie == "3") {
    PrintRegel("De overledene " + naam + " was op de sterfdag samenwoonpartner van");
    PrintLangstlevendeNaam();
  }
  PrintLegeRegel();
  PrintRegel(KeuzeIs(9, "j") ? "De overledene heeft een testament opgemaakt"
                             : "De overledene heeft geen testament opgemaakt");
  PrintBuffer();
}

void PrintVrijeTekstBlok(int n) {
  if (n == 2 || !returndata::TekstblokGevuld(n)) return;
  const auto& regels = Aangifte().AangifteTekstRegels;
  // Row 6 of the table holds the titles, while row n holds the lines of block n: for block 3 the
  // title is at (6, 3) and the text at (3, 1) to (3, 18).
  const std::string titel = DataTekst(regels.get(6, n));
  if (!titel.empty()) PrintKop1(titel);
  for (int l = 1; l <= 18; ++l) {
    const std::string regel = DataTekst(regels.get(n, l));
    if (!regel.empty()) PrintRegel(regel);
  }
  PrintLegeRegel();
  PrintBuffer();
}

void PrintBijlagen() {
  struct Bijlage {
    int keuze;
    const char* regel;
  };
  // The table order is the print order, not that of the choice numbers, which is why 22 stands
  // between 47 and 48.
  static constexpr Bijlage kBijlagen[] = {
      {41, "- Testament"},
      {42, "- Huwelijkse voorwaarden"},
      {43, "- Samenlevingscontract"},
      {44, "- Akte van verdeling"},
      {45, "- Vaststellingsovereenkomst"},
      {46, "- Verklaring van executele"},
      {47, "- Verklaring van erfrecht"},
      {22, "- Renteovereenkomst"},
      {48, "- Waardeberekening vordering(en)"},
      {54, "- Schenking(en) met behoud vruchtgebruik"},
      {49, "- Schenking onder schuldigerkenning (schenking op papier)"},
      {50, "- Statuten van BV"},
      {51, "- Jaarrekening / stakingsrekening van de onderneming"},
      {52, "- Verkrijgers: Berekening per verkrijger"},
      {53, "- Buitenlandse aangifte: Aangifte, aanslag en betalingsbewijs"},
  };
  bool kop = false;
  for (const Bijlage& b : kBijlagen) {
    if (!KeuzeIs(b.keuze, "j")) continue;
    // The heading waits for the first enclosure chosen, so a return without any prints no heading.
    if (!kop) PrintKop1("De volgende bijlage(n) worden meegestuurd");
    kop = true;
    PrintRegel(b.regel);
    if (b.keuze == 49) PrintRegel(" _Bij rentebetaling van minimaal jaarlijks 6%: betalingsbewijzen");
  }
  PrintBuffer();
}

void PrintDocOverig() {
  ZetDocumentSoort('b');
  StartDocumentKop();
  PrintOverledeneKop();
  PrintSituatieAlgemeen();
  PrintVrijeTekstBlok(1);
  PrintVrijeTekstBlok(3);
  PrintBijlagen();
}

// The result is 0 after an error too, so a caller cannot tell failure from it; exceptions of other
// types are not caught here.
int AfdrukDocOverig() {
  try {
    AfdrukTaak([](int) { PrintDocOverig(); });
  } catch (const EZylFouten& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
  return 0;
}
