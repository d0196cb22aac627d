/*
 * Prints questions 11 to 14 of the inheritance tax return and the worksheets A to G behind the
 * business-succession amounts. Fields are read at fixed byte offsets from record views, paired
 * with a label by small helpers and handed to the print primitives, with PrintBuffer closing a
 * block. Nearly all amounts come out of the records as stored, so the calculation must have run
 * first; the exceptions are the value without investments in A to D and the ratio in G. Questions
 * 11, 12 and 13 also depend on shared counters that decide whether a part appears at all.
 */
#include "print/documents/vragen11tot14.h"

#include <algorithm>
#include <cstdint>

#include "foundation/names.h"
#include "foundation/numberformatting.h"
#include "foundation/strtypes.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/business.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/fictiontotals.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/sendlists.h"

using namespace documenten;
using returndata::ConstRecordView;
namespace P = returndata::TPersoonRec;

namespace {
// Column where text values start in the two-column lines; amounts and yes/no answers mostly use
// Kolom4 instead.
constexpr int kWaarde = 38;
// AangifteTellers offsets.
namespace T {
// These counters act as gates: Ondernemingen helps decide whether question 11 appears, Vraag12a
// plus Vraag12b decide on question 12, and the two partner counters decide on the partner's
// applicant block.
constexpr std::size_t Ondernemingen = 60, VrijPartner = 684, GeconserveerdPartner = 736, Vraag12a = 744,
                      Vraag12b = 748;
}
// A business entry (1,535 bytes); entry 17 holds the totals.
namespace O {
// Byte offsets inside one entry, so they must follow the record layout exactly. The text fields
// show the spacing: Naam at 843, FiscaalNummer at 884 and Rechtsvorm at 925 lie 41 bytes apart,
// which is 40 characters plus one byte.
constexpr std::size_t Goingconcern = 0, Liquidatie = 4, InGebruik = 8, Prive = 48, Gezamenlijk = 52,
                      Verschil100 = 84, RestantGc = 96, Restant83 = 100, Apv1 = 200, Apv2 = 204, Vrij100 = 228,
                      TbsPanden = 244, GcObjectief = 248, LiqObjectief = 252, Objectief = 256,
                      Beleggingen = 260, Toerekening5G = 264, Toerekening5L = 268, VrijstellingObjectief = 308,
                      Naam = 843, FiscaalNummer = 884, Rechtsvorm = 925, Vooroverleg = 1334, AndersVerdeeld = 1336,
                      Doorschuif = 1338, Adres = 1350;
}
// A business-succession record (80 bytes) and a business-agreement item (41).
namespace B {
// Waarde and WaardeG, like Vrijstelling and VrijstellingG, are separate stored amounts. Question
// 12 and worksheet F read the plain ones, worksheet G reads the G ones, so swapping them changes
// what is printed.
constexpr std::size_t kSize = 80, WaardeG = 0, Waarde = 8, VrijstellingG = 12, Latentie = 28, Vrijgesteld = 36,
                      Geconserveerd = 40, Vrijstelling = 44, EvenredigeLatentie = 52, Deel = 56, Conserverend = 76,
                      Voorwaardelijk = 78;
}
namespace I {
// Offsets within one agreement item; the same layout serves the partner's table entry and the item
// cut out of an acquirer record.
constexpr std::size_t kSize = 41, Tegenprestatie = 4, Belast = 16, Verkrijgingsprijs = 28;
}
// The acquirer record: business-succession record k and agreement item k.
namespace V {
constexpr std::size_t Naam = 2, FiscaalNummer = 147;
// The base lies one record before the first, because k counts from 1: record 1 starts at 6494 + 80
// = 6574 and record 13 at 7534.
constexpr std::size_t Opvolging(int k) { return 6494 + 80 * static_cast<std::size_t>(k); }
// Same scheme with a stride of 41: item 1 starts at 7973 + 41 = 8014. The same k must be used here
// and in Opvolging to stay with one business.
constexpr std::size_t Overeenkomst(int k) { return 7973 + 41 * static_cast<std::size_t>(k); }
}  // namespace V
// A real-estate record: made available to business entry 1158.
namespace R {
constexpr std::size_t Adres = 400, TerBeschikking = 1156, Onderneming = 1158;
}

void JaNee(const std::string& label, bool ja) { PrintJaNeeRegel(label, ja, Kolom4); }
void TekstRegel(const std::string& label, const std::string& waarde, int breedte) {
  PrintTweeKolommen(label, GemarkeerdVeld(waarde, breedte), kWaarde);
}
// Puts an amount in the outer column, which holds the results and addends. Taking 64 bits lets
// callers pass a difference computed here as well as a stored 32-bit field.
void Bedrag(const std::string& label, std::int64_t bedrag) { PrintTekstGemarkeerdBedrag(label, Kolom4, bedrag); }
// Puts an amount in the inner column, where a worksheet shows intermediate steps whose outcome
// then moves to the outer column.
void Bedrag55(const std::string& label, std::int64_t bedrag) { PrintTekstGemarkeerdBedrag(label, Kolom3, bedrag); }
ConstRecordView Onderneming(int k) { return Aangifte().OndernemingTabel.entry(k); }
// Formats a fraction with a decimal comma and trims the padding that comes from the fixed width
// GetalLengte.
std::string Komma(long double waarde, int decimalen) {
  return StrTypes::Trim(StrTypes::GetalMetKomma(static_cast<double>(waarde), GetalLengte, decimalen));
}

// Opens a worksheet with its letter as heading and its title in italics; pair it with
// EindRekenhulp, which adds the blank line and flushes the block.
void StartRekenhulp(const char* letter, const std::string& titel) {
  PrintKop1(std::string("Rekenhulp ") + letter);
  PrintRegel(CursiefTekst(titel));
}
void EindRekenhulp() {
  PrintLegeRegel();
  PrintBuffer();
}

// Prints parts a and b and the heading of part c, shared by ordinary businesses and those from an
// APV. The caller must print the amounts next, since waardeKop is the last line written here.
// Labels start with the sub-question letter or a space, followed by an underscore.
void Vraag11Kop(int k, const char* waardeKop, bool apv) {
  const ConstRecordView o = Onderneming(k);
  PrintTussenkop("a_Gegevens van de onderneming");
  TekstRegel(" _Naam van de onderneming", VeldTekst<40>(o, O::Naam), 40);
  std::string rechtsvorm;
  // The description comes back through the second argument, so the string has to exist before the
  // call.
  RechtsvormOmschrijving(o.get(returndata::ShortStr<40>{O::Rechtsvorm}), rechtsvorm);
  TekstRegel(" _Rechtsvorm", DataTekst(rechtsvorm), 40);
  TekstRegel(" _BSN / RSIN / identificatienummer",
             StrTypes::FiscaalNummerOpmaak(VeldTekst<40>(o, O::FiscaalNummer)), 15);
  // For an APV business the answer is yes whatever the Doorschuif field holds; otherwise the field
  // must be exactly "j".
  JaNee("b_Doorschuifregeling toegepast in IB?", apv || Antwoord(o, O::Doorschuif) == "j");
  JaNee(" _Komt ondernemingsvermogen uit APV", apv);
  PrintTussenkop(waardeKop);
}

}  // namespace

void PrintVraag11() {
  const ConstRecordView totaal = Onderneming(17);
  // The cast on the first operand makes the whole addition run in 64 bits, so three large 32-bit
  // amounts cannot overflow. With a sum of zero the question is left out, heading included.
  if (static_cast<std::int64_t>(Teller(T::Ondernemingen)) + Getal(totaal, O::Apv1) + Getal(totaal, O::Apv2) == 0)
    return;
  PrintKop2("11 Ondernemingsvermogen");
  // Printing order differs from entry order: 21 to 40 come first, then 1 to 10, then the APV
  // amounts of 11 to 13. Entry 17 holds totals and must stay outside these ranges.
  for (int k = 21; k <= 40; ++k) PrintVraag11Onderneming(k);
  for (int k = 1; k <= 10; ++k) PrintVraag11Onderneming(k);
  for (int k = 11; k <= 13; ++k) {
    const ConstRecordView o = Onderneming(k);
    // The amount test sits here because PrintVraag11APV has no check of its own and would print an
    // empty block.
    if (static_cast<std::int64_t>(Getal(o, O::Apv1)) + Getal(o, O::Apv2) > 0) PrintVraag11APV(k);
  }
  PrintBuffer();
}

// Prints one ordinary business, or nothing when its InGebruik field is zero, so PrintVraag11 can
// walk whole ranges without testing for gaps.
void PrintVraag11Onderneming(int k) {
  const ConstRecordView o = Onderneming(k);
  if (Getal(o, O::InGebruik) == 0) return;
  Vraag11Kop(k, "c_Waarde ondernemingsvermogen", false);
  // Both branches print the same two fields; only the wording differs, naming shares for an AB
  // package and business assets otherwise.
  if (IsABPakket(k)) {
    Bedrag(" _Waarde AB-aandelen (incl. beleggingsvermogen), gezamenlijk", Getal(o, O::Gezamenlijk));
    Bedrag(" _Waarde AB-aandelen (incl. beleggingsvermogen), priv\xE9", Getal(o, O::Prive));
  } else {
    Bedrag(" _Waarde ondernemingsvermogen (incl. beleg.vermogen), gezamenlijk", Getal(o, O::Gezamenlijk));
    Bedrag(" _Waarde ondernemingsvermogen (incl. beleg.vermogen), priv\xE9", Getal(o, O::Prive));
  }
  PrintTussenkop("d_Vestigingsadres van de onderneming");
  PrintAdresBlok(o.slice(O::Adres, returndata::TAdresRec::kSize), true);
  PrintBuffer();
}

// APV counterpart of PrintVraag11Onderneming: it shows the Prive amount alone, as the share of the
// deceased, and passes true to the shared heading, which fixes both yes/no answers at yes.
void PrintVraag11APV(int k) {
  const ConstRecordView o = Onderneming(k);
  Vraag11Kop(k, "c_Waarde ondernemingsvermogen i.v.m. BOR", true);
  Bedrag(" _Aandeel overledene", Getal(o, O::Prive));
  PrintTussenkop("d_Vestigingsadres van de onderneming");
  PrintAdresBlok(o.slice(O::Adres, returndata::TAdresRec::kSize), true);
  PrintBuffer();
}

// Walks businesses 1 to 13 and decides on page breaks; what is printed for a business, including
// whether it appears at all, is left to PrintVraag12Onderneming.
void PrintVraag12() {
  if (static_cast<std::int64_t>(Teller(T::Vraag12a)) + Teller(T::Vraag12b) == 0) return;
  PrintKop2("12 Aanvraag toepassing van de bedrijfsopvolgingsregeling");
  bool voorbij = false;
  for (int k = 1; k <= 13; ++k) {
    // After the first entry with a going-concern value every entry starts a
    // page; a break on a page without lines does nothing, so an entry that
    // prints nothing leaves no empty page.
    if (voorbij) {
      PrintBuffer();
      NieuwePagina();
    }
    PrintVraag12Onderneming(k);
    // Set after printing, so the break takes effect from the next entry. If entry 2 is the first
    // with a going-concern value, entries 1 and 2 follow the heading directly and entries 3 to 13
    // each begin with a break.
    if (Getal(Onderneming(k), O::GcObjectief) != 0) voorbij = true;
  }
}

// Prints the objective business k and then one applicant block for the partner, if applicable, and
// for each acquirer with an exempt or deferred amount. A business whose Objectief is zero prints
// nothing.
void PrintVraag12Onderneming(int k) {
  const ConstRecordView o = Onderneming(k);
  if (Getal(o, O::Objectief) == 0) return;
  TekstRegel("a_Naam onderneming", VeldTekst<40>(o, O::Naam), 40);
  TekstRegel(" _BSN / RSIN / identificatienummer",
             StrTypes::FiscaalNummerOpmaak(VeldTekst<40>(o, O::FiscaalNummer)), 40);
  PrintTussenkop(" _Voorwaardelijke vrijstelling voor de gehele objectieve onderneming");
  JaNee("b_Vooroverleg over BOR plaatsgevonden?", Antwoord(o, O::Vooroverleg) == "j");
  JaNee("c_Had overledene onderneming langer dan 1 jaar in bezit?", true);
  JaNee("d_Wordt onderneming binnen 2 jaar anders verdeeld?", Antwoord(o, O::AndersVerdeeld) == "j");
  // The liquidation value is filled in when Verschil100 is at least 1; otherwise the label is
  // printed without an amount, so the lettering of the form stays complete. PrintVraag12Aanvrager
  // tests the same field for lines i and j, so the two conditions should change together.
  if (Getal(o, O::Verschil100) >= 1)
    Bedrag("e_Liquidatiewaarde gehele objectieve onderneming", Getal(o, O::LiqObjectief));
  else
    PrintRegel("e_Liquidatiewaarde gehele objectieve onderneming");
  Bedrag("f_Goingconcernwaarde gehele objectieve onderneming", Getal(o, O::GcObjectief));
  Bedrag("g_Voorwaardelijke vrijstelling BOR objectieve onderneming", Getal(o, O::VrijstellingObjectief));
  PrintTussenkop(" _Ter beschikking gesteld pand");
  if (Getal(o, O::TbsPanden) != 0) {
    JaNee("h_Horen 1 of meer TBS-panden bij ondernemingsvermogen", true);
    Bedrag(" _Liquidatiewaarde TBS-pand", Getal(o, O::TbsPanden));
    PrintRegel(" _Adres van het ter beschikking gestelde pand");
    // Scans all 50 real-estate entries, since one business can have several premises; each match
    // gets its own address block beneath the single total amount.
    for (int n = 1; n <= 50; ++n) {
      const ConstRecordView r = Aangifte().OnroerendeZaakTabel.entry(n);
      const std::string tbs = Antwoord(r, R::TerBeschikking);
      const std::int32_t nr = Getal(r, R::Onderneming);
      // The business number is stored per kind: under "1" it is the entry number itself, under "2"
      // it counts from entry 6. Number 3 therefore points to entry 3 under "1" and to entry 8
      // under "2", because 8 - 5 = 3.
      if ((tbs == "1" && nr == k) || (tbs == "2" && nr == k - 5))
        PrintAdresBlok(r.slice(R::Adres, returndata::TAdresRec::kSize), true);
    }
    PrintLegeRegel();
  } else {
    // The hex escapes are single-byte accented letters. A C++ hex escape swallows any hex digits
    // that follow it, which works here because the next letter, n, is not one.
    JaNee("h_Horen \xE9\xE9n of meer TBS-panden bij ondernemingsvermogen", false);
  }
  // The partner's data sits in its own tables rather than in the acquirer list, so this block is
  // printed separately and comes before the loop over the acquirers.
  if (PartnerVerkrijgerVlag && static_cast<std::int64_t>(Teller(T::VrijPartner)) + Teller(T::GeconserveerdPartner) > 0) {
    std::string naam;
    NaamLangstlevendeAlsVerkrijger(naam);
    PrintVraag12Aanvrager(k, DataTekst(naam),
                          DataTekst(Aangifte().Persoon(returndata::PersoonNr::Langstlevende).get(P::BSN)),
                          Aangifte().OndernemingsbedingPartner.entry(k), Aangifte().BedrijfsopvolgingPartner.entry(k));
  }
  for (int i = 1; i <= 199; ++i) {
    const ConstRecordView v = Aangifte().Verkrijger(0, i);
    // A view of record k inside this acquirer, handed on unchanged so that the applicant block
    // reads the same record that is tested here.
    const ConstRecordView b = v.slice(V::Opvolging(k), B::kSize);
    // Skips acquirers for whom the exempt and deferred amounts together are not positive; the cast
    // keeps that sum in 64 bits.
    if (static_cast<std::int64_t>(Getal(b, B::Vrijgesteld)) + Getal(b, B::Geconserveerd) <= 0) continue;
    PrintVraag12Aanvrager(k, VeldTekst<40>(v, V::Naam), VeldTekst<10>(v, V::FiscaalNummer),
                          v.slice(V::Overeenkomst(k), I::kSize), b);
  }
}

// Prints the application of one acquirer for business k, ending with signature lines and a new
// page so that each applicant's part can be signed separately. The caller supplies the agreement
// and succession views, which must belong to the same k and the same person.
void PrintVraag12Aanvrager(int k, const std::string& naam, const std::string& fiscaalNummer,
                           ConstRecordView overeenkomst, ConstRecordView opvolging) {
  PrintTussenkop(" _Aanvrager bedrijfsopvolgingsregeling");
  TekstRegel(" _Naam aanvrager", naam, 40);
  TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(fiscaalNummer), 15);
  // There is one Waarde field, and this test decides which line it belongs on: below 1 it is shown
  // as going-concern value on line j, otherwise as liquidation value on line i. The other line
  // keeps its label without an amount.
  if (Getal(Onderneming(k), O::Verschil100) < 1) {
    PrintRegel("i_Liquidatiewaarde overgedragen deel objectieve onderneming");
    Bedrag("j_Goingconcernwaarde overgedragen deel objectieve onderneming", Getal(opvolging, B::Waarde));
  } else {
    Bedrag("i_Liquidatiewaarde overgedragen deel objectieve onderneming", Getal(opvolging, B::Waarde));
    PrintRegel("j_Goingconcernwaarde overgedragen deel objectieve onderneming");
  }
  // The share is stored as an extended floating-point number and shown here with five decimals;
  // worksheet F shows the same field with six.
  PrintTweeKolommen("k_Overgedragen deel van de objectieve onderneming",
                    GemarkeerdVeld(StrTypes::GetalMetKomma(static_cast<double>(Extended(opvolging, B::Deel)),
                                                           GetalLengte, 5),
                                   GetalLengte),
                    Kolom4);
  Bedrag("l_Voorwaardelijke vrijstelling overgedragen deel obj. onderneming", Getal(opvolging, B::Vrijstelling));
  Bedrag("m_Waarde (doorgeschoven) verkrijgingsprijs overgedragen deel", Getal(overeenkomst, I::Verkrijgingsprijs));
  Bedrag("n_Waarde tegenprestatie (inbrengsom) overgedragen deel", Getal(overeenkomst, I::Tegenprestatie));
  Bedrag("o_Latente belastingschuld overgedragen deel", Getal(opvolging, B::Latentie));
  Bedrag("p_Evenredig (belast t.o.v. totaal) deel belastinglatentie", Getal(opvolging, B::EvenredigeLatentie));
  PrintLegeRegel();
  PrintRegel("q_Wil gebruikmaken van de volgende regeling(en)");
  JaNee(" _Voorwaardelijke vrijstelling", Antwoord(opvolging, B::Voorwaardelijk) == "j");
  JaNee(" _Conserverende aanslag", Antwoord(opvolging, B::Conserverend) == "j");
  PrintTekstBedrag(" _Vrijgestelde waarde voor overgedragen deel onderneming", Kolom4, Getal(opvolging, B::Vrijgesteld));
  Bedrag(" _Geconserveerde waarde voor overgedragen deel onderneming", Getal(opvolging, B::Geconserveerd));
  PrintOndertekeningRegels();
  PrintBuffer();
  // PrintVraag12 may ask for a break again before the next entry; as this page is then still
  // without lines, that adds no empty page.
  NieuwePagina();
}

// Reserves three empty fields of 40 positions under one label, leaving room to sign by hand.
void PrintOndertekeningRegels() {
  PrintLegeRegel();
  PrintTweeKolommen(" _Handtekening ", GemarkeerdVeld("", 40), kWaarde);
  PrintTweeKolommen("", GemarkeerdVeld("", 40), kWaarde);
  PrintTweeKolommen("", GemarkeerdVeld("", 40), kWaarde);
}

// Prints both halves of question 13. The heading and the yes/no questions always appear; the list
// of countries follows only when counter 13 is not zero.
void PrintVraag13() {
  PrintKop2("13 Met de aanslag te verrekenen belastingen");
  PrintRegel("a_Is er schenkbelasting of overdrachtsbelasting betaald die moet worden");
  JaNee(" _verrekend met de aanslag erfbelasting?", FictieTellers[14] != 0);
  PrintLegeRegel();
  PrintBuffer();
  PrintRegel("b_Hebben de erfgenamen over vermogensbestanddelen in het buitenland belasting");
  const bool buitenland = FictieTellers[13] != 0;
  JaNee(" _betaald die te vergelijken is met de Nederlandse erfbelasting?", buitenland);
  if (buitenland) {
    // Must run before the loop: its return value is the number of entries to read from the shared
    // Verkrijgerslijst, which is indexed from 1.
    const int n = returndata::VerzamelTeVerrekenenBelastingen();
    PrintTweeKolommen(" _Land(code)", "Betaald", kWaarde);
    for (int i = 1; i <= n; ++i) {
      const auto& e = returndata::Verkrijgerslijst[i];
      // Entries with a zero amount are passed over, so fewer lines than n may appear.
      if (e.Bedrag1 != 0) PrintTekstGemarkeerdBedrag(" _" + GemarkeerdVeld(DataTekst(e.Tekst1), 10), kWaarde, e.Bedrag1);
    }
  } else {
    PrintTweeKolommen("", CursiefTekst("Ga naar vraag 14"), Kolom4 - 3);
  }
  PrintBuffer();
}

void PrintVraag14() {
  PrintKop2("14 Bijzondere situaties");
  PrintRegel(" _Ik wil een toelichting geven over:");
  // Ties a printed label to the number of the choice that ticks it.
  struct TSituatie {
    const char* label;
    int keuze;
  };
  const TSituatie situaties[] = {{" _Een bijzondere lijfrente", 61},
                                 {" _Een bijzondere oudedagsvoorziening", 62},
                                 {" _Een turboverdeling", 63},
                                 {" _Een vaststellingsovereenkomst", 64},
                                 {" _Een bijzonderheid in de nalatenschap van eerder overleden ouder", 65},
                                 {" _Een fictieve verkrijging", 66},
                                 {" _Een andere bijzondere situatie", 67}};
  for (const TSituatie& s : situaties) {
    bool ja = KeuzeIs(s.keuze, "j");
    // Choice 66 is ticked in two ways: by its own answer, or because counter 15 is not zero even
    // when that answer is not "j".
    if (s.keuze == 66 && FictieTellers[15] != 0) ja = true;
    PrintTweeKolommen(s.label, ja ? "[X]" : "[..]", Kolom4);
  }
  PrintBuffer();
}

// Body shared by worksheets A and B. 'G' selects the going-concern fields and any other character
// the liquidation fields. The value without investments is subtracted here, for example 1,000,000
// - 200,000 = 800,000, but the last line is the stored total and not a sum of the lines above it.
void PrintRekenhulpABWaarde(ConstRecordView o, char soort) {
  const bool gc = soort == 'G';
  const std::string prefix = gc ? "Goingconcern" : "Liquidatie";
  const std::int64_t waarde = Getal(o, gc ? O::Goingconcern : O::Liquidatie);
  Bedrag(prefix + "waarde hele onderneming (incl. beleg.verm.)", waarde);
  Bedrag("Beleggingsvermogen van gehele onderneming", Getal(o, O::Beleggingen));
  PrintMinStreep(Kolom4);
  Bedrag(prefix + "waarde gehele onderneming (excl. beleggingsvermogen)", waarde - Getal(o, O::Beleggingen));
  Bedrag("Toerekening 5% beleggingsvermogen aan gehele onderneming", Getal(o, gc ? O::Toerekening5G : O::Toerekening5L));
  Bedrag("Liquidatiewaarde TBS-pand(en)", Getal(o, O::TbsPanden));
  PrintPlusStreep(Kolom4);
  Bedrag(prefix + "waarde gehele objectieve onderneming", Getal(o, gc ? O::GcObjectief : O::LiqObjectief));
}

// Body shared by worksheets C and D. Here soort is both the selector and the start of the labels,
// so it must be spelled exactly "Goingconcern" to get those fields; other text leads to the
// liquidation fields. Unlike the AB variant there is no line for attributed investments.
void PrintRekenhulpIBWaarde(ConstRecordView o, const std::string& soort) {
  const bool gc = soort == "Goingconcern";
  const std::int64_t waarde = Getal(o, gc ? O::Goingconcern : O::Liquidatie);
  Bedrag(soort + "w. gehele onderneming (met beleg.verm)", waarde);
  Bedrag("Beleggingsvermogen", Getal(o, O::Beleggingen));
  PrintMinStreep(Kolom4);
  Bedrag(soort + "waarde gehele onderneming (excl. beleg.verm)", waarde - Getal(o, O::Beleggingen));
  Bedrag("Totale liquidatiewaarde buitenvennootschappelijk onr. zaken", Getal(o, O::TbsPanden));
  PrintPlusStreep(Kolom4);
  Bedrag(soort + "waarde van de gehele objectieve onderneming", Getal(o, gc ? O::GcObjectief : O::LiqObjectief));
}

// A and B are meant for AB shares, C and D for an IB business. None of the four checks which kind
// of entry it receives, so the caller must choose.
void PrintRekenhulpA(ConstRecordView o) {
  StartRekenhulp("A", "Goingconcernwaarde gehele objectieve onderneming bij AB-aandelen");
  PrintRekenhulpABWaarde(o, 'G');
  EindRekenhulp();
}

void PrintRekenhulpB(ConstRecordView o) {
  StartRekenhulp("B", "Liquidatiewaarde gehele objectieve onderneming bij AB-aandelen");
  PrintRekenhulpABWaarde(o, 'L');
  EindRekenhulp();
}

void PrintRekenhulpC(ConstRecordView o) {
  StartRekenhulp("C", "Goingconcernwaarde gehele objectieve onderneming bij IB-onderneming");
  PrintRekenhulpIBWaarde(o, "Goingconcern");
  EindRekenhulp();
}

void PrintRekenhulpD(ConstRecordView o) {
  StartRekenhulp("D", "Liquidatiewaarde gehele objectieve onderneming bij IB-onderneming");
  PrintRekenhulpIBWaarde(o, "Liquidatie");
  EindRekenhulp();
}

// Builds up the exemption of the whole business: the surplus of liquidation over going-concern
// value, the part that is fully exempt and 83% of the rest. The inner column carries the workings,
// the outer column the three addends and the stored total.
void PrintRekenhulpE(ConstRecordView o) {
  StartRekenhulp("E", "Waarde voorwaardelijke vrijstelling BOR gehele objectieve onderneming");
  // Without a surplus a remark replaces the subtraction. Equal values count as no surplus: 500,000
  // against 500,000 gives the remark, 600,000 against 500,000 shows the difference line.
  if (Getal(o, O::LiqObjectief) <= Getal(o, O::GcObjectief)) {
    PrintRegel(CursiefTekst("Liquidatiewaarde niet hoger dan goingconcernwaarde"));
  } else {
    Bedrag55("Liquidatiewaarde gehele objectieve onderneming", Getal(o, O::LiqObjectief));
    Bedrag55("Goingconcernwaarde gehele objectieve onderneming", Getal(o, O::GcObjectief));
    PrintMinStreep(Kolom3);
    Bedrag("Verschil 100% voorwaardelijk vrij", Getal(o, O::Verschil100));
  }
  Bedrag("Goingconcernwaarde voor 100% voorwaardelijk vrij", Getal(o, O::Vrij100));
  if (Getal(o, O::RestantGc) > 0) {
    Bedrag55("Goingconcernwaarde gehele objectieve onderneming", Getal(o, O::GcObjectief));
    Bedrag55("Goingconcernwaarde 100% voorwaardelijk vrij", Getal(o, O::Vrij100));
    PrintMinStreep(Kolom3);
    Bedrag55("Restant goingconcernwaarde", std::max<std::int32_t>(0, Getal(o, O::RestantGc)));
    // The factor is fixed text, while the product below comes from the record, so editing this
    // text does not alter the amount.
    PrintTekstGetal("Factor van 83%", "0,83", Kolom3);
    PrintMaalStreep(Kolom3);
    Bedrag("Restant goingconcernwaarde voor 83% voorwaardelijk vrij", Getal(o, O::Restant83));
  }
  PrintPlusStreep(Kolom4);
  Bedrag("Voorwaardelijke vrijstelling gehele objectieve onderneming", Getal(o, O::VrijstellingObjectief));
  EindRekenhulp();
}

// Shows the transferred share as part value divided by whole value, then applies it to the
// exemption of the whole. With 250,000 out of 1,000,000 the share is 0.25, and an exemption of
// 900,000 gives 225,000. Share and outcome are read from the record, not recomputed.
void PrintRekenhulpF(ConstRecordView o, ConstRecordView b) {
  StartRekenhulp("F", "Waarde voorwaardelijke vrijstelling BOR overgedragen deel objectieve onderneming");
  Bedrag55("Waarde overgedragen deel objectieve onderneming", Getal(b, B::Waarde));
  Bedrag55("Waarde gehele objectieve onderneming", Getal(o, O::Objectief));
  PrintTotaalStreep(Kolom3, '/');
  PrintTekstGetal("Overgedragen deel", Komma(Extended(b, B::Deel), 6), Kolom3);
  Bedrag55("Voorwaardelijke vrijstelling gehele objectieve onderneming", Getal(o, O::VrijstellingObjectief));
  PrintMaalStreep(Kolom3);
  Bedrag("Voorwaardelijke vrijstelling overgedragen deel", Getal(b, B::Vrijstelling));
  if (Antwoord(b, B::Voorwaardelijk) == "j") {
    // The extra line appears only if the amount granted is lower than the proportional exemption.
    // With 225,000 calculated and 200,000 granted it shows 200,000; with equal amounts it is left
    // out.
    if (Getal(b, B::Vrijgesteld) < Getal(b, B::Vrijstelling))
      PrintTekstBedrag("Na maximering op verkregen deel", Kolom4, Getal(b, B::Vrijgesteld));
  } else {
    PrintRegel("Voorwaardelijke vrijstelling wordt niet aangevraagd");
  }
  EindRekenhulp();
}

// Takes the taxed part of the transferred value and applies that ratio to the income tax latency.
// The taxed value and the final amount are stored figures; only the ratio between them is worked
// out here, for display.
void PrintRekenhulpG(ConstRecordView, ConstRecordView b, ConstRecordView item) {
  StartRekenhulp("G", "Evenredig deel latentie overgedragen deel objectieve onderneming");
  Bedrag55("IB latentie overgedragen deel", Getal(b, B::Latentie));
  Bedrag("Waarde overgedragen deel objectieve onderneming", Getal(b, B::WaardeG));
  Bedrag("Af: Tegenprestatie of koopsom", Getal(item, I::Tegenprestatie));
  Bedrag("Af: Voorwaardelijke vrijstelling overgedragen deel", Getal(b, B::VrijstellingG));
  PrintTotaalStreep(Kolom4, ' ');
  Bedrag("Waarde belaste overgedragen deel onderneming", Getal(item, I::Belast));
  Bedrag("Waarde overgedragen deel objectieve onderneming", Getal(b, B::WaardeG));
  PrintTotaalStreep(Kolom4, '/');
  const std::int32_t geheel = Getal(b, B::WaardeG);
  // The cast prevents integer division, which would turn 300,000 / 400,000 into 0 instead of 0.75.
  // A whole value of zero gives ratio 0 rather than a division by zero.
  const long double ratio = geheel == 0 ? 0.0L : static_cast<long double>(Getal(item, I::Belast)) / geheel;
  PrintTekstGetal("Ratio belaste waarde / totale waarde ", Komma(ratio, 6), Kolom4);
  Bedrag("IB latentie overgedragen deel", Getal(b, B::Latentie));
  PrintMaalStreep(Kolom4);
  Bedrag("Evenredig deel IB latentie overgedragen deel", Getal(b, B::EvenredigeLatentie));
  EindRekenhulp();
}
