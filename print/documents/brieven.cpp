/*
 * Builds the text addressed to the tax office: a covering letter with the supplement behind it,
 * and a request for a provisional assessment with its acquirers and signature. Small pieces write
 * their lines through the print primitives and flush them with PrintBuffer, and two builders at
 * the end put the pieces in order. Names, numbers and answers come from the current return through
 * numbered fields. A builder sets the document kind before it starts the heading, and the
 * supplement also changes one option in the return for as long as it runs.
 */
#include "print/documents/brieven.h"

#include "foundation/dates.h"
#include "foundation/strtypes.h"
#include "print/documents/belastingberekening.h"
#include "print/documents/documenthulp.h"
#include "print/documents/documentstart.h"
#include "print/documents/nalatenschap.h"
#include "print/documents/printprimitieven.h"
#include "print/documents/situatie.h"
#include "print/documents/verkrijgersdocument.h"
#include "print/documents/vragen1tot3.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/textblocks.h"

using documenten::Aangifte;
using documenten::Antwoord;
using documenten::Getal;
using documenten::KeuzeIs;
using documenten::Tekst;
using documenten::VeldTekst;

namespace {
namespace P = returndata::TPersoonRec;
// Name and citizen service number are both taken from this person number, so the letter cannot mix
// two people.
constexpr int kContactpersoon = 6;

// The field marks sit inside the bold marks, so they close in reverse order of opening.
std::string Vet(const std::string& tekst) {
  return std::string(1, Opmaak::VetAan) + Opmaak::VeldBegin + tekst + Opmaak::VeldEind + Opmaak::VetUit;
}
// An empty label leaves the first column blank, which lets a long value continue under the
// previous one.
void Brief(const std::string& label, const std::string& waarde) { PrintTweeKolommen(label, waarde, 20); }
void LegeRegels(int n) {
  for (int i = 0; i < n; ++i) PrintLegeRegel();
}
std::string Contactpersoon() { return DataTekst(returndata::NaamPersoon(kContactpersoon)); }
}  // namespace

// The first filled text wins: 26, then 27, then the contact person's service number. The cut-off
// counts the lead-in too: ", beconnummer " takes 14 of the 54 characters and leaves 40 for the
// number, while the last form leaves 10 of 32. The result starts with a comma because it is pasted
// directly behind a name.
void DigitaalIngediendDoor(std::string& tekst) {
  if (!Tekst(26).empty())
    tekst = StrTypes::Copy(", beconnummer " + Tekst(26), 1, 54);
  else if (!Tekst(27).empty())
    tekst = StrTypes::Copy(", notaris(protocol)nummer " + Tekst(27), 1, 66);
  else
    tekst = StrTypes::Copy(
        ", burgerservicenummer " + DataTekst(Aangifte().Persoon(kContactpersoon).get(P::BSN)), 1, 32);
}

// An empty date becomes three spaces instead of going through the date formatter, so the
// surrounding sentence keeps a gap where it is missing.
void DatumOfSpaties(const std::string& datum, std::string& tekst) {
  tekst = datum.empty() ? "   " : StrTypes::DatumMetScheiding(datum, '-');
}

void PrintBriefBelastingdienst() {
  const std::string overledene = DataTekst(returndata::NaamOverledene());
  LegeRegels(2);
  PrintRegel("Belastingdienst Erfbelasting");
  PrintRegel("Postbus 4660");
  PrintRegel("5601 ER  Eindhoven");
  PrintLegeRegel();
  Brief("Ons dossier:", Tekst(21));
  Brief("Betreft:", "Bijlage(n) bij digitale vadavizu ridaderorive, nalatenschap van");
  Brief("", "Overledene " + overledene + " met BSN " + BsnOverledeneAfdruk());
  PrintLegeRegel();
  std::string datum;
  DatumOfSpaties(Tekst(22), datum);
  Brief("Datum", datum);
  LegeRegels(2);
  PrintRegel("Geachte heer, mevrouw,");
  PrintLegeRegel();
  std::string ingediend, door;
  DatumOfSpaties(Tekst(23), ingediend);
  DigitaalIngediendDoor(door);
  PrintRegel("Op " + ingediend + " is door mij, " + Contactpersoon() + door + ", digitaal");
  PrintRegel("vadavizu ridaderorive gedaan in de nalatenschap van " + overledene + ", " + BsnOverledeneAfdruk());
  PrintLegeRegel();
  for (const char* regel :
       {"De digitale aangifte is door mij ingediend door middel van de software van Dravik",
        "(OSWO-relatienummer: SWO00731). Bepaalde gegevens, welke naar mijn mening noodzakelijk zijn",
        "voor het doen van een juiste aangifte en het opgelegd krijgen van een juiste aanslag, kunnen",
        "(nog) niet of niet volledig worden opgenomen in het digitale bestand. Via deze weg zend",
        "ik u een schriftelijke aanvulling op de ingediende digitale aangifte. Er is sprake van een",
        "of meer bijzondere situatie(s) waarover ik aanvullende informatie wil opsturen,die m.i.",
        "nodig is voor de beoordeling van de aangifte.", "Zie hierna."})
    PrintRegel(regel);
  LegeRegels(2);
  PrintRegel("Mocht u vragen hebben naar aanleiding van de aanvullende aangifte, dan kunt u");
  PrintRegel("uiteraard met mij contact opnemen.");
  LegeRegels(2);
  PrintRegel("Met vriendelijke groet,");
  PrintRegel(Contactpersoon());
  PrintBuffer();
}

void PrintAntwoordnummerBlok() {
  PrintRegel(LijnRegel());
  PrintLegeRegel();
  PrintTweeKolommen("", Vet("Aanvragen of wijzigen"), 38);
  PrintTweeKolommen("", Vet("Voorlopige aanslag erfbelasting"), 38);
  PrintLegeRegel();
  PrintRegel("Belastingdienst / Kantoor Eindhoven");
  PrintRegel("Antwoordnummer 14660");
  PrintRegel("5600 WK  Eindhoven");
  PrintBuffer();
}

void PrintVAOverledene() {
  PrintKop2("Gegevens overledene");
  PrintTweeKolommen("Naam", GemarkeerdVeld(DataTekst(returndata::NaamOverledene()), 40), 38);
  PrintTweeKolommen("Burgerservicenummer", GemarkeerdVeld(BsnOverledeneAfdruk(), 15), 38);
  PrintBuffer();
  PrintContactpersoon("");
  PrintKop2("Versturen voorlopige aanslag");
  const char* erfgenamen = "De erfgenamen ontvangen ieder hun eigen voorlopige aanslag";
  const char* contact = "De contactpersoon ontvangt de voorlopige aanslagen";
  // Both options are printed in either case; only the chosen one goes through the yes/no line.
  // Whatever is not accepted as "j", a blank answer included, selects the contact person.
  if (KeuzeIs(24, "j")) {
    PrintJaNeeRegel(erfgenamen, true, Kolom4);
    PrintRegel(contact);
  } else {
    PrintRegel(erfgenamen);
    PrintJaNeeRegel(contact, true, Kolom4);
  }
  PrintBuffer();
}

// The partner's amount comes from counter 600 of the return, that of the other acquirers from
// field 4182 of their own record. The buffer is flushed after each person.
void PrintVAVerkrijgers() {
  const char* bedragLabel = "Bedrag waarover vermoedelijk erfbelasting betaald moet worden";
  PrintKop2("Gegevens verkrijgers voor wie u een voorlopige aanslag aanvraagt");
  if (PartnerVerkrijgerVlag) {
    const auto p = Aangifte().Persoon(returndata::PersoonNr::Langstlevende);
    PrintPersoonsgegevens(DataTekst(returndata::NaamLangstlevende()), DataTekst(returndata::StraatLangstlevende()),
                          DataTekst(returndata::PostcodePlaatsLangstlevende()), PartnerRelatieTekst(),
                          DataTekst(p.get(P::BSN)), DataTekst(p.get(P::Geboortedatum)));
    PrintTekstBedrag(bedragLabel, Kolom3, documenten::Teller(600));
    PrintLegeRegel();
    PrintBuffer();
  }
  // Only group 0 is visited, from index 1. An index without a computation is skipped rather than
  // ending the loop, so gaps in the numbering do no harm.
  for (int index = 1; index <= 199; ++index) {
    if (!HeeftVerkrijgerBerekening(0, index)) continue;
    const auto r = Aangifte().Verkrijger(0, index);
    PrintPersoonsgegevens(VeldTekst<40>(r, 2), VeldTekst<40>(r, 43), VeldTekst<40>(r, 84),
                          RelatieTekst(Antwoord(r, 552), VeldTekst<40>(r, 507)), VeldTekst<10>(r, 147),
                          VeldTekst<10>(r, 158));
    PrintTekstBedrag(bedragLabel, Kolom3, Getal(r, 4182));
    PrintLegeRegel();
    PrintBuffer();
  }
}

void PrintOndertekening() {
  PrintKop2("Ondertekening");
  PrintHandtekeningPlaatsDatum("");
  // The block is the document's last: lines still in the page buffer when
  // the job closes are not printed, and the request needs its signature.
  PrintBuffer();
}

// The kind must be in place before StartDocumentKop runs. The signature closes the request.
void PrintDocVA() {
  ZetDocumentSoort('r');
  StartDocumentKop();
  PrintAntwoordnummerBlok();
  PrintVAOverledene();
  PrintVAVerkrijgers();
  PrintOndertekening();
}

void PrintDocVerzendaanvulling() {
  ZetDocumentSoort('q');
  StartDocumentKop();
  auto& teksten = returndata::aangifte().AangifteTeksten;
  // Restored on every way out, also when the run stops with an error.
  struct Herstel {
    returndata::AangifteTekstenBlok& teksten;
    // A copy held by value, so overwriting text 140 in the return leaves the saved setting intact.
    std::string waarde;
    ~Herstel() { teksten.set(returndata::TekstNr{140}, waarde); }
  } herstel{teksten, teksten.get(returndata::TekstNr{140})};
  // This has to follow the construction of herstel; the other way round the guard would save "n"
  // and put that back instead of the user's setting.
  teksten.set(returndata::TekstNr{140}, "n");
  PrintBriefBelastingdienst();
  // The letter keeps its own pages. The page number is set back after the break, so the supplement
  // is numbered apart from the letter.
  NieuwePagina();
  ZetPaginaNummer(0);
  // The marks are refreshed before the query below reads them; an empty block 3 is left out.
  returndata::MarkeerGevuldeTekstblokken();
  if (returndata::TekstblokGevuld(3)) PrintVrijeTekstBlok(3);
  PrintSubKop("Samenstelling nalatenschap");
  PrintSamenstellingNalatenschap();
  NieuwePagina();
  PrintAlleVerkrijgerBerekeningen();
}
