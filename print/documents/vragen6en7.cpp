/*
 * Prints the cost lines of question 6 and the distribution of the estate in question 7.
 * PrintVraag7 answers parts a and b itself and then takes one of two routes, depending on whether
 * there is a will. Each route reads its own percentage, interest kind and variable-interest mark,
 * so the sets must not be mixed up. Follow-up lines are printed only below an answer "ja".
 */
#include "print/documents/vragen6en7.h"

#include <string>

#include "foundation/strtypes.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"

using namespace documenten;

namespace {
// AangifteTellers and AangifteBedragenKort offsets.
constexpr std::size_t kUitvaartkosten = 72;
constexpr std::size_t kGeweigerdeLegaten = 428;
constexpr std::size_t kOverigeKosten = 208;
// AangifteTeksten entries.
constexpr int kPartnerBetaaltUitvaart = 7;
constexpr int kDatumOngedaan = 10;
constexpr int kDatumRenteafspraak = 84;
constexpr int kDatumLatereAfspraak = 88;
// AangifteKeuzes entries.
constexpr int kOngedaan = 4;
constexpr int kRenteafspraken = 5;
constexpr int kRentesoortTestament = 6;
constexpr int kRentesoortAfspraak = 7;
constexpr int kTestament = 9;
constexpr int kAnderPercentage = 14;
constexpr int kVorderingTestament = 33;
constexpr int kErfdeelGeweigerd = 37;
constexpr int kRentesoortLater = 55;
constexpr int kVariabelZonder = 57;
constexpr int kVariabelTestament = 58;
constexpr int kVariabelLater = 60;
// AangifteBedragen byte offsets (entries 4, 9 and 10).
constexpr std::size_t kPercentageZonder = 30;
// Entries are 10 bytes long and counted from 1, so entry n starts at (n - 1) * 10: entry 9 at 80
// and entry 10 at 90. These are byte offsets, unlike the entry numbers used for texts and choices.
constexpr std::size_t kPercentageLater = 80;
constexpr std::size_t kPercentageTestament = 90;

void JaNee(const std::string& label, bool ja) { PrintJaNeeRegel(label, ja, Kolom4); }
// The column is a parameter because the routes with and without a will place their values
// differently, at Kolom3 - 4 and at Kolom2.
void Waarde(const std::string& label, const std::string& tekst, int kolom) {
  PrintTweeKolommen(label, GemarkeerdVeld(tekst, 15), kolom);
}
// The stored value is narrowed from long double to double for the formatter, and the percent sign
// is added afterwards. Callers pass the percentage itself, not a fraction.
std::string Percentage(long double p) { return StrTypes::GetalMetKomma(static_cast<double>(p), 5, 2) + "%"; }
}  // namespace

void PrintVraag6() {
  PrintKop2("6 Begrafenis- of crematiekosten en overige kosten");
  PrintRegel("a_Begrafenis- of crematiekosten na aftrek van de uitkering");
  PrintTekstGemarkeerdBedrag(" _van de uitvaartverzekering", Kolom4, Teller(kUitvaartkosten));
  // Only relevant when the partner is an acquirer; otherwise the question is left out rather than
  // answered "nee".
  if (PartnerVerkrijgerVlag) JaNee(" _Betaalt de partner de uitvaartkosten?", Tekst(kPartnerBetaaltUitvaart) == "j");
  PrintLegeRegel();
  PrintTekstGemarkeerdBedrag("b_Overige kosten ten laste van de nalatenschap", Kolom4, BedragKort(kOverigeKosten));
  PrintBuffer();
}

void PrintVraag7() {
  PrintKop2("7 Verdeling erfenis en gevolgen voor berekening erfbelasting");
  JaNee("a_Zijn er erfgenamen die hun erfdeel hebben geweigerd?", Keuze(kErfdeelGeweigerd) == "j");
  // Derived from a counter where part a reads a choice: one refused legacy is enough for "ja".
  JaNee("b_Zijn er personen/instellingen die een legaat hebben geweigerd?", Teller(kGeweigerdeLegaten) >= 1);
  // Only "j" takes the route with a will. An unanswered choice therefore follows the route without
  // one.
  if (Keuze(kTestament) == "j")
    PrintVraag7MetTestament();
  else
    PrintVraag7ZonderTestament();
}

// Two nested levels: the interest terms appear only if the heirs receive a claim, and the later
// agreement only within that. If the claim is answered "nee", a stored later agreement is not
// printed at all.
void PrintVraag7MetTestament() {
  const int kolom = Kolom3 - 4;
  PrintKop1(" _Verdeling van de erfenis met testament");
  PrintRegel("d_Heeft de overledene in zijn testament bepaald dat de andere");
  PrintRegel(" _erfgenamen hun deel van de erfenis krijgen in de vorm van een");
  const bool vordering = Keuze(kVorderingTestament) == "j";
  JaNee(" _vordering op degene die alle vermogensbestanddelen krijgt?", vordering);
  if (vordering) {
    Waarde(" _Rentepercentage in het testament", Percentage(Bedrag(kPercentageTestament)), kolom);
    Waarde(" _Enkelvoudig/samengesteld", RenteSoortTekst(Keuze(kRentesoortTestament)), kolom);
    JaNee(" _Is er sprake van variabele rente?", Keuze(kVariabelTestament) == "j");
    PrintLegeRegel();
    const bool later = Keuze(kAnderPercentage) == "j";
    JaNee(" _Is later afgesproken dat ander rentepercentage wordt betaald?", later);
    PrintLegeRegel();
    // The later terms are printed below the will's terms and do not replace them, so the form can
    // show two percentages. They come from separate entries, including the date, which the will's
    // terms lack.
    if (later) {
      Waarde(" _Percentage te betalen", Percentage(Bedrag(kPercentageLater)), kolom);
      Waarde(" _Wanneer is dit afgesproken? ", Datum(Tekst(kDatumLatereAfspraak)), kolom);
      Waarde(" _Enkelvoudig/samengesteld", RenteSoortTekst(Keuze(kRentesoortLater)), kolom);
      JaNee(" _Is er (afwijkende) variabele rente afgesproken?", Keuze(kVariabelLater) == "j");
      PrintLegeRegel();
    }
  }
  PrintLegeRegel();
  PrintBuffer();
}

void PrintVraag7ZonderTestament() {
  const int kolom = Kolom2;
  PrintKop1(" _Verdeling van de erfenis zonder testament");
  // The letter c may appear once. With a partner the question about the statutory distribution
  // uses it and the interest question gets a blank prefix; without a partner the interest question
  // itself becomes c.
  std::string prefix = "c_";
  if (PartnerVlag) {
    PrintRegel("c_Heeft de echtgenoot of geregistreerd partner de wettelijke");
    const bool ongedaan = Keuze(kOngedaan) == "j";
    JaNee(" _verdeling ongedaan gemaakt?", ongedaan);
    // The date line depends on the answer above it, not on whether a date is stored.
    if (ongedaan) Waarde(" _Verdeling ongedaan gemaakt op", Datum(Tekst(kDatumOngedaan)), kolom);
    PrintLegeRegel();
    prefix = " _";
  }
  const bool afspraken = Keuze(kRenteafspraken) == "j";
  JaNee(prefix + "Hebben 1 of meer erfgenamen afspraken gemaakt over de rente?", afspraken);
  if (afspraken) {
    Waarde(" _Wanneer is dit afgesproken? ", Datum(Tekst(kDatumRenteafspraak)), kolom);
    PrintLegeRegel();
    Waarde(" _Percentage dat persoon die alles krijgt, betaalt", Percentage(Bedrag(kPercentageZonder)), kolom);
    Waarde(" _Enkelvoudig/samengesteld", RenteSoortTekst(Keuze(kRentesoortAfspraak)), kolom);
    JaNee(" _Is er sprake van een variabele rente?", Keuze(kVariabelZonder) == "j");
  }
  PrintBuffer();
}
