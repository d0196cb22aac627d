/*
 * Prints questions 1 to 3 as label and value lines, with the follow-up lines depending on the
 * answers stored in the return. PrintVraag1 hands over to PrintVraag1c and PrintVraag1d, and
 * PrintVraag3 ends with PrintOndertekeningVraag3; PrintContactpersoon gets its question number
 * from the caller. Data is fetched through Aangifte(), by entry number for texts and choices and
 * by byte offset for counters and acquirer records. Lines come out in the order of the calls, so a
 * skipped sub-question needs its "Ga naar" reference at the place where the branch ends.
 */
#include "print/documents/vragen1tot3.h"

#include "foundation/names.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"

using namespace documenten;
using returndata::ConstRecordView;
namespace P = returndata::TPersoonRec;
namespace A = returndata::TAdresRec;

namespace {
// AangifteTeksten entries.
constexpr int kOverlijdensdatum = 4;
constexpr int kProtocolTestament = 8;
constexpr int kDatumTestament = 18;
constexpr int kBeconGemachtigde = 26;
constexpr int kProtocolGemachtigde = 27;
constexpr int kBeconExecuteur = 47;
constexpr int kProtocolExecuteur = 48;
constexpr int kTelefoonContact = 55;
constexpr int kEmailContact = 56;
constexpr int kProtocolContact = 58;
constexpr int kBeconContact = 60;
constexpr int kGeslacht = 136;
constexpr int kDatumVoorwaarden = 141;
// AangifteKeuzes entries.
constexpr int kVoorwaarden = 2;
constexpr int kTestament = 9;
constexpr int kExecuteur = 19;
constexpr int kVerdeling = 20;
constexpr int kAanslagApart = 24;
constexpr int kGeenAangiftePartner = 56;
// AangifteTellers offsets.
constexpr std::size_t kKleinkinderen = 364;
constexpr std::size_t kVooroverledenKinderen = 388;
constexpr std::size_t kKinderen = 396;
constexpr std::size_t kZonderAangifte = 416;
constexpr std::size_t kPositieAlles = 1256;
// Acquirer record.
constexpr std::size_t kVerkrijgerNaam = 2;
// Read as a 10-character text, which takes 11 bytes in the record: 147 + 11 = 158, where the birth
// date starts. The offsets depend on each other in this way, so a changed field length moves
// everything behind it.
constexpr std::size_t kVerkrijgerFiscaalNummer = 147;
constexpr std::size_t kVerkrijgerGeboortedatum = 158;
constexpr std::size_t kGeenAangifte = 548;
constexpr std::size_t kLegitiemePortie = 560;
constexpr std::size_t kPartnerStatus = 9680;

// Column where text values start. Yes/no answers stand at Kolom4 instead, so the two kinds of line
// do not share a column setting.
constexpr int kWaarde = 38;

ConstRecordView Persoon(int n) { return Aangifte().Persoon(n); }
ConstRecordView Adres(int n) { return Aangifte().Adres(n); }
std::string Bsn(int n) { return DataTekst(Persoon(n).get(P::BSN)); }
bool IsOrganisatie(int n) { return Persoon(n).get(P::IsInstelling) != 0; }

void TekstRegel(const std::string& label, const std::string& waarde, int breedte) {
  PrintTweeKolommen(label, GemarkeerdVeld(waarde, breedte), kWaarde);
}
void JaNee(const std::string& label, bool ja) { PrintJaNeeRegel(label, ja, Kolom4); }
void Verwijzing(const std::string& tekst, int kolom) { PrintTweeKolommen("", CursiefTekst(tekst), kolom); }

// The identification line: BECON number, else protocol number, else the
// person's fiscal number.
void IdentificatieRegel(const std::string& beconLabel, const std::string& becon, const std::string& protocolLabel,
                        const std::string& protocol, const std::string& nummerLabel, int persoon) {
  // The first number that is filled wins and one line is printed. The personal number is the last
  // resort and is printed without a test, so a person with none of the three still gets that line
  // on the form.
  if (!becon.empty())
    TekstRegel(beconLabel, becon, 15);
  else if (!protocol.empty())
    TekstRegel(protocolLabel, protocol, 15);
  else
    TekstRegel(nummerLabel, FiscaalNummerAfdruk(Bsn(persoon)), 15);
}

// "Krijgt erfgenaam het hele vermogen?" for list position i of the
// acquirers (0 = the surviving partner).
bool KrijgtAlles(int i) {
  // Answers other than "a" for the distribution give "nee" here; the partner's own case is answer
  // "j", handled by the caller. The stored position counts the partner as number one when the
  // partner is an acquirer, hence the correction: position 3 means list entry 2 with such a
  // partner and entry 3 without.
  if (Keuze(kTestament) != "j" || Keuze(kVerdeling) != "a") return false;
  return Teller(kPositieAlles) - (PartnerVerkrijgerVlag ? 1 : 0) == i;
}
}  // namespace

std::string NummerSoortTekst(bool organisatie) { return organisatie ? "RSIN" : "Burgerservicenummer"; }

// Either mark is enough, because an organisation counts as filled in even when the name mark is
// zero. The outcome decides whether 3d is answered "ja" when there is no executor.
bool GemachtigdeIngevuld() {
  const ConstRecordView p = Persoon(returndata::PersoonNr::Verzender);
  return p.get(P::NaamGevuld) != 0 || p.get(P::IsInstelling) != 0;
}

void PrintVraag1() {
  PrintKop2("1 Gegevens van de overledene");
  TekstRegel("a_" + AanhefTekst(Aangifte().AangifteTeksten.get(returndata::TekstNr{kGeslacht})),
             DataTekst(returndata::NaamOverledene()), 40);
  TekstRegel(" _Burgerservicenummer", BsnOverledeneAfdruk(), 15);
  TekstRegel(" _Overlijdensdatum", Datum(Tekst(kOverlijdensdatum)), 15);
  PrintLegeRegel();
  JaNee("b_Was de overledene getrouwd of geregistreerd partner?", PartnerVlag);
  // One choice holds two answers: "j" is a notarial deed without the final settlement clause, "a"
  // a deed with it. Both therefore count as a deed, and the later question about the clause is
  // "ja" for "a" alone.
  const std::string voorwaarden = Keuze(kVoorwaarden);
  const bool akte = voorwaarden == "j" || voorwaarden == "a";
  if (PartnerVlag) {
    PrintRegel(" _Hadden de overledene en zijn echtgenoot of geregistreerd partner");
    PrintRegel(" _huwelijkse of partnerschapsvoorwaarden laten vastleggen in een");
    // The text is in a single-byte character set, with \xEB for the e with diaeresis. A hex escape
    // runs on as long as hex digits follow; here the "l" ends it, but a letter from a to f
    // directly behind it would be swallowed.
    JaNee(" _notari\xEBle akte?", akte);
  }
  if (akte) {
    JaNee(" _Had de overledene een finaal verrekenbeding met zijn partner?", voorwaarden == "a");
    PrintTweeKolommen(" _Datum akte huwelijkse of partnerschapsvoorwaarden",
                      GemarkeerdVeld(Datum(Tekst(kDatumVoorwaarden)), 9), Kolom4);
  }
  PrintLegeRegel();
  PrintVraag1c();
  PrintLegeRegel();
  PrintVraag1d();
}

// Each answer opens the next question: without children the reader is sent to 1d, and the question
// about grandchildren is printed only when at least one child died earlier. With 2 children and
// none of them deceased, two lines appear.
void PrintVraag1c() {
  const bool kinderen = Teller(kKinderen) > 0;
  JaNee("c_Had de overledene kinderen?", kinderen);
  if (!kinderen) {
    Verwijzing("Ga naar 1d", Kolom4);
    return;
  }
  const bool vooroverleden = Teller(kVooroverledenKinderen) > 0;
  JaNee(" _Is een kind van de overledene al eerder overleden?", vooroverleden);
  if (vooroverleden) JaNee(" _Had dit overleden kind zelf kinderen?", Teller(kKleinkinderen) > 0);
}

// The notary's details follow only on answer "j"; an unanswered choice prints "nee", just like an
// explicit refusal.
void PrintVraag1d() {
  const bool testament = Keuze(kTestament) == "j";
  JaNee("d_Had de overledene een testament?", testament);
  if (testament) PrintNotarisTestament();
  PrintBuffer();
}

// The notary's name and town come from the person and address tables, while the protocol number
// and the date are loose text entries. All four lines are printed even if a value is empty, so the
// caller must first establish that there is a will.
void PrintNotarisTestament() {
  TekstRegel(" _Naam notaris", DataTekst(returndata::NaamPersoon(returndata::PersoonNr::Notaris)), 40);
  TekstRegel(" _Vestigingsplaats", DataTekst(Adres(returndata::AdresNr::Notaris).get(A::Woonplaats)), 40);
  TekstRegel(" _Protocolnummer notaris", Tekst(kProtocolTestament), 15);
  TekstRegel(" _Datum testament / laatste wijziging", Datum(Tekst(kDatumTestament)), 15);
}

void PrintContactpersoon(const std::string& nummer) {
  using returndata::PersoonNr::Contactpersoon;
  PrintKop2(nummer + "Contactpersoon");
  TekstRegel("a_Naam", DataTekst(returndata::NaamPersoon(Contactpersoon)), 40);
  const ConstRecordView adres = Adres(returndata::AdresNr::Contactpersoon);
  // The address block depends on the mark in the address record and not on the separate fields. A
  // partly filled address without that mark is left out, whereas question 3 looks at street and
  // town themselves.
  if (adres.get(A::Compleet) != 0) PrintAdresBlok(adres, true);
  TekstRegel(" _Telefoonnummer", Tekst(kTelefoonContact), 20);
  TekstRegel(" _E-mailadres", Tekst(kEmailContact), 20);
  IdentificatieRegel("b_Beconnummer ", Tekst(kBeconContact), "b_Protocolnummer notaris", Tekst(kProtocolContact),
                     "b_Burgerservicenummer", Contactpersoon);
  PrintBuffer();
}

namespace {

// One acquirer without a return in 3b.
void PrintVerkrijgerZonderAangifte(const std::string& naam, const std::string& bsnLabel, const std::string& bsn,
                                   const std::string& geboortedatum, bool krijgtAlles, bool legitiemePortie) {
  // Both yes/no answers are worked out by the caller, since the partner and the other acquirers
  // derive them from different data. The trailing blank line separates this block from the next.
  TekstRegel(" _Naam", naam, 30);
  TekstRegel(bsnLabel, FiscaalNummerAfdruk(bsn), 10);
  TekstRegel(" _Geboortedatum", Datum(geboortedatum), 10);
  JaNee(" _Krijgt erfgenaam het hele vermogen?", krijgtAlles);
  JaNee(" _Doet beroep op legitieme portie (wettelijk erfdeel)?", legitiemePortie);
  PrintLegeRegel();
}

// Prints the partner first and then the acquirers from the two lists, each only when marked "j" as
// having no return. The counter groups the blocks between PrintBuffer calls; one or two blocks
// left at the end are followed by the PrintBuffer calls in PrintVraag3.
void PrintVerkrijgersZonderAangifte() {
  PrintKop1(" _Verkrijgers voor wie geen aangifte wordt gedaan");
  int geprint = 0;
  // The partner's mark is a choice of the return as a whole, not a field of an acquirer record. It
  // is ignored when the partner is not an acquirer.
  if (PartnerVerkrijgerVlag && Keuze(kGeenAangiftePartner) == "j") {
    std::string naam;
    NaamLangstlevendeAlsVerkrijger(naam);
    const ConstRecordView partner = Persoon(returndata::PersoonNr::Langstlevende);
    // The partner receives all when the will's distribution says so.
    PrintVerkrijgerZonderAangifte(DataTekst(naam), " _BSN", DataTekst(partner.get(P::BSN)),
                                  DataTekst(partner.get(P::Geboortedatum)),
                                  Keuze(kTestament) == "j" && Keuze(kVerdeling) == "j", false);
    ++geprint;
  }
  for (int i = 1; i <= 199; ++i) {
    if (!returndata::HeeftPartnerVerkrijger(Aangifte(), 0, i)) continue;
    const ConstRecordView rec = Aangifte().Verkrijger(0, i);
    if (Antwoord(rec, kGeenAangifte) == "j") {
      PrintVerkrijgerZonderAangifte(VeldTekst<40>(rec, kVerkrijgerNaam), " _BSN / RSIN",
                                    VeldTekst<10>(rec, kVerkrijgerFiscaalNummer),
                                    VeldTekst<10>(rec, kVerkrijgerGeboortedatum), KrijgtAlles(i),
                                    Antwoord(rec, kLegitiemePortie) == "j");
      ++geprint;
    }
    // Entry i of the second list belongs to entry i of the first and is looked at only for status
    // 2. It is tested separately from the first record's own mark, so the second person can be
    // printed while the first is not.
    if (Getal(rec, kPartnerStatus) == 2) {
      const ConstRecordView tweede = Aangifte().Verkrijger(1, i);
      // A shorter block than for the first list: the two questions on inheritance are left out,
      // and an empty number or birth date drops its line instead of printing an empty field.
      if (!VeldTekst<40>(tweede, kVerkrijgerNaam).empty() && Antwoord(tweede, kGeenAangifte) == "j") {
        TekstRegel(" _Naam", VeldTekst<40>(tweede, kVerkrijgerNaam), 30);
        const std::string bsn = VeldTekst<10>(tweede, kVerkrijgerFiscaalNummer);
        if (!bsn.empty()) TekstRegel(" _BSN / RSIN", FiscaalNummerAfdruk(bsn), 10);
        const std::string geboren = VeldTekst<10>(tweede, kVerkrijgerGeboortedatum);
        if (!geboren.empty()) TekstRegel(" _Geboortedatum", Datum(geboren), 10);
        PrintLegeRegel();
        ++geprint;
      }
    }
    // One round can add two blocks, so the counter may go from 2 to 4 and skip 3. A test for
    // exactly 3 would miss that case.
    if (geprint > 2) {
      PrintBuffer();
      geprint = 0;
    }
  }
}

}  // namespace

// An executor makes parts of the question unnecessary: the choice list and 3b are printed only
// without one, and the reader goes straight to 3c. Parts c, d and e are printed in both cases.
void PrintVraag3() {
  using returndata::PersoonNr::Executeur;
  PrintKop2("3 Voor wie doet u aangifte");
  PrintRegel("a_Heeft de overledene in zijn testament een executeur aangewezen");
  const bool executeur = Keuze(kExecuteur) == "j";
  JaNee(" _om de erfenis af te handelen?", executeur);
  if (executeur) {
    TekstRegel(" _Naam", DataTekst(returndata::NaamPersoon(Executeur)), 40);
    IdentificatieRegel(" _Beconnummer ", Tekst(kBeconExecuteur), " _Notaris(protocol)nummer ",
                       Tekst(kProtocolExecuteur), " _" + NummerSoortTekst(IsOrganisatie(Executeur)), Executeur);
    const ConstRecordView adres = Adres(returndata::AdresNr::Executeur);
    const std::string straat = DataTekst(adres.get(A::Straat));
    const std::string plaats = DataTekst(adres.get(A::Woonplaats));
    // One of the two fields is enough to print both address lines. With neither filled the address
    // is dropped entirely.
    if (!straat.empty() || !plaats.empty()) {
      PrintTweeKolommen(" _Adres",
                        StrTypes::AdresRegel(straat, DataTekst(adres.get(A::Huisnummer)),
                                             DataTekst(adres.get(A::Toevoeging))),
                        kWaarde);
      PrintTweeKolommen(" _Postcode en plaats", PostcodePlaatsRegel(adres), kWaarde);
    }
    Verwijzing("Ga naar 3c", Kolom4);
  } else {
    // Prints one option for the declarant to mark by hand. The count is left open as "[..]", and a
    // null pointer means that the option has no count, as for someone who files for himself alone.
    auto keuze = [](const char* regel, const char* aantal) {
      PrintRegel(regel);
      if (aantal) PrintTweeKolommen(aantal, "[..]", Kolom4);
      PrintLegeRegel();
    };
    keuze(" _Ik ben erfgenaam en gemachtigd.", " _En doe aangifte voor het volgend aantal personen:");
    keuze(" _Ik ben erfgenaam en doe samen met anderen aangifte.",
          " _We doen aangifte voor het volgend aantal personen:");
    keuze(" _Ik ben erfgenaam en doe alleen aangifte voor mijzelf", nullptr);
    keuze(" _Ik ben geen erfgenaam maar gemachtigd om aangifte te doen.",
          " _Ik doe aangifte voor het volgend aantal personen:");
    const bool zonderAangifte = Teller(kZonderAangifte) > 0;
    JaNee("b_Zijn er verkrijgers voor wie u geen aangifte doet?", zonderAangifte);
    if (zonderAangifte) PrintVerkrijgersZonderAangifte();
  }
  PrintBuffer();
  PrintBuffer();
  PrintLegeRegel();
  TekstRegel("c_Stuur de belastingaanslag(en) naar",
             Keuze(kAanslagApart) == "j" ? "Elke verkrijger apart " : "De opgegeven contactpersoon ", 40);
  PrintOndertekeningVraag3();
}

// The executor goes before the authorised person when both are known. Without either, the answer
// is "nee" and the signature block is skipped by the early return.
void PrintOndertekeningVraag3() {
  PrintKop1(" _Ondertekening door executeur of gemachtigde");
  const bool executeur = Keuze(kExecuteur) == "j";
  const bool ja = executeur || GemachtigdeIngevuld();
  JaNee("d_Bent u executeur of gemachtigde?", ja);
  if (!ja) {
    Verwijzing("Ga naar vraag 4", Kolom4 - 2);
    PrintBuffer();
    return;
  }
  // The person number, the BECON entry and the protocol entry are all chosen by the same
  // condition. They must stay in step, or the name of one person would be printed above the number
  // of the other.
  const int persoon = executeur ? returndata::PersoonNr::Executeur : returndata::PersoonNr::Verzender;
  TekstRegel("e_Naam", DataTekst(returndata::NaamPersoon(persoon)), 40);
  IdentificatieRegel(" _Beconnummer ", Tekst(executeur ? kBeconExecuteur : kBeconGemachtigde),
                     " _Protocolnummer notaris ", Tekst(executeur ? kProtocolExecuteur : kProtocolGemachtigde),
                     " _Burgerservicenummer", persoon);
  PrintHandtekeningDatum(" ");
  PrintBuffer();
}

namespace {
void PrintLegeHandtekeningvelden() {
  PrintTweeKolommen("", GemarkeerdVeld("", 40), kWaarde);
  PrintTweeKolommen("", GemarkeerdVeld("", 40), kWaarde);
}
}  // namespace

// The letter goes before the first line and the signature line gets a blank in its place: "f"
// gives "f_Datum" and " _Handtekening". A single blank, as question 3 passes, gives " _" on both
// lines, while an empty string removes the prefixes altogether.
void PrintHandtekeningDatum(const std::string& letter) {
  const std::string prefix1 = letter.empty() ? "" : letter + "_";
  const std::string prefix2 = letter.empty() ? "" : " _";
  PrintRegel(prefix1 + "Datum");
  PrintLegeRegel();
  PrintRegel(prefix2 + "Handtekening");
  PrintLegeHandtekeningvelden();
  PrintLegeRegel();
}

// Same prefix rule as PrintHandtekeningDatum, but place and date share one line and no blank line
// follows the signature fields. A caller that needs space below must add it.
void PrintHandtekeningPlaatsDatum(const std::string& letter) {
  const std::string prefix1 = letter.empty() ? "" : letter + "_";
  const std::string prefix2 = letter.empty() ? "" : " _";
  PrintTweeKolommen(prefix1 + "Plaats", "Datum", Kolom2);
  PrintLegeRegel();
  PrintRegel(prefix2 + "Handtekening");
  PrintLegeHandtekeningvelden();
}
