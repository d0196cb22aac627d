/*
 * Prints the estate document: heading, overview of assets and debts, question on claims, net
 * balance, a specification per rubric and, if the remainder differs from the net balance, a
 * closing recap. Amounts come from the return and from BoedelOverzichtTabel as already calculated,
 * so those must be up to date before printing starts. AfdrukDocNalatenschap runs the job and shows
 * errors; PrintDocNalatenschap sets the document kind before the first line. The rubrics share one
 * specification list, which each must fill and print before the next refills it, and the
 * ZonderPriveKop flag, which is switched along the way.
 */
#include "print/documents/nalatenschap.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/names.h"
#include "foundation/numberformatting.h"
#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/messages.h"
#include "print/documents/documenthulp.h"
#include "print/documents/documentstart.h"
#include "print/documents/printprimitieven.h"
#include "print/documents/voorblad.h"
#include "print/documents/vraag5.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/business.h"
#include "returndata/calc/calchelpers.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/sendlists.h"

using namespace documenten;
using returndata::ConstRecordView;
namespace P = returndata::TPersoonRec;

namespace {
// Column where the value of a label line starts. It is fixed here, apart from Kolom2 to Kolom4,
// which hold amounts and can be changed at run time.
constexpr int kWaarde = 38;
// AangifteTeksten entries.
constexpr int kOverlijdensdatum = 4;
constexpr int kAbOpBiljet = 139;
// AangifteKeuzes entries.
constexpr int kVoorwaarden = 2;
// With answer "j" the funeral cost breakdown, the details of movable goods, the debt calculations
// and the closing cost rubrics are left out; the totals they explain are still printed.
constexpr int kNietVerzondenOverslaan = 27;
// AangifteTellers offsets.
namespace T {
// These are byte offsets and not entry numbers. The counters are four bytes wide, so an added
// offset must be a multiple of 4.
constexpr std::size_t Uitvaart = 72, Gemeenschap = 268, Eigen = 272, Helft = 276, Saldo = 280, Zuiver = 284,
                      Resteert = 328, PrimairRecht = 332, Inbreng = 872, Legaten = 884;
}
// AangifteBedragenKort offsets.
namespace K {
constexpr std::size_t Onverdeeld = 96, LageRente = 108, OverigeKosten = 208, Begrafenis = 212,
                      Uitvaartverzekering = 216;
}
namespace Woning {
constexpr std::size_t Adres = 41, ServiceFlat = 226, Erfpacht = 238, Woz = 242, Aftrek = 246, Splitsing = 250,
                      EindeErfpacht = 327;
}
namespace Onroerend {
// The fields start at 400 because the five remark lines of 80 bytes fill 0 to 399. The undivided
// estates and mortgages below begin in the same way.
constexpr std::size_t Adres = 400, Soort = 585, Marktconform = 589, Verhuur = 591, Factor = 593, Woz = 603,
                      Erfpacht = 607, Oppervlakte = 615, OppervlakteVerhuurd = 619, NietVerhuurd = 623,
                      Verhuurd = 627, ErfpachtNietVerhuurd = 631, ErfpachtAftrek = 635, Netto = 639,
                      DeelGebouw = 643, Waardering = 647, Splitsing = 651, Vermenigvuldiger = 712,
                      NaVermindering = 716, FiscaalNummer = 919, EindeErfpacht = 1025, Kadaster1 = 1034,
                      Kadaster2 = 1095, TerBeschikking = 1156, Liquidatiewaarde = 1162, NaamOnderneming = 1170;
}
namespace Boedel {
constexpr std::size_t Persoon = 400, Splitsing = 556, InGebruik = 564;
}
namespace O {
constexpr std::size_t Goingconcern = 0, Liquidatie = 4, InGebruik = 8, Partner = 16, Erflater = 20,
                      Gezamenlijk = 24, Overgenomen = 32, Relevant = 36, Prive = 48, Gemeenschap = 52,
                      Verkrijgingsprijs = 64, LatentieBasis = 132, Correctie = 136, Latentie = 160,
                      RelevantErfenis = 164, StilleReserves = 224, Naam = 843, FiscaalNummer = 884,
                      Rechtsvorm = 925, Doorschuif = 1338, Adres = 1350;
}
namespace Hypotheek {
constexpr std::size_t Rekening = 400, Orv = 435, Verzekeraar = 437, Polis = 517, Stand = 558, Rente = 562,
                      Waarde = 566, Uitkering = 570, Splitsing = 574;
}
namespace Schuld {
// Both period tables fit exactly between their neighbours: 10 periods of 88 bytes from 178 end at
// 1058, and 50 interest periods of 50 bytes from 1153 end at 3653. The loops that print them rely
// on these counts. Unlike the other items, a debt has its remarks at the end, at 3713.
constexpr std::size_t RenteSoort = 0, Persoon = 4, Startwaarde = 160, Percentage = 164, Perioden = 178,
                      Overbedeling = 1058, Variabel = 1074, VarTekst = 1090, VarStart = 1131, VarEind = 1140,
                      VarSchuld = 1149, RentePerioden = 1153, TotaalRente = 3653, RenteSG = 3657,
                      Bovenmatig = 3661, VarJaren = 3665, Splitsing = 3679, Toelichting = 3713;
}
namespace Periode {  // 88 bytes
// Percentage and Jaren are extended values of 10 bytes, so Jaren at 78 ends exactly at the record
// size of 88.
constexpr std::size_t kSize = 88, Tekst = 0, Start = 41, Soort = 50, Schuld = 52, Rente = 56, RenteSG = 60,
                      Bovenmatig = 64, Percentage = 68, Jaren = 78;
}
namespace RentePeriode {  // 50 bytes
// Rente is an extended value here, filling 40 to 49, while the interest in Periode is a whole
// number of four bytes. Reading it with Getal would give nonsense.
constexpr std::size_t kSize = 50, Start = 0, Eind = 9, Jaren = 18, Percentage = 28, Soort = 38, Rente = 40;
}
namespace Schenking {
constexpr std::size_t RenteBetaald = 2, RenteSoort = 4, Tekst = 17, Ontvanger = 58, Splitsing = 214,
                      Nominaal = 222, Percentage = 248, Waarde = 258, NogTeBetalen = 262;
}
// Size of the block handed to PrintWaardeSplitsing; in a debt it runs from 3679 up to the remarks
// at 3713. The field 8 bytes into it doubles as the "is this place used" test for undivided
// estates (556 + 8 = 564) and gifts (214 + 8 = 222).
constexpr std::size_t kSplitsing = 34;

// The rows of the estate overview in the order of the document.
struct TRij {
  const char* label;
  int rij;
};
// The number is the row in BoedelOverzichtTabel, counted from 1, and not the print position: the
// home abroad is row 2 but is printed fourth. Reordering lines is free, but a number must keep
// pointing at its own row.
constexpr TRij kBezittingen[] = {{"Eigen woning in Nederland", 1},
                                 {"Andere woningen in Nederland", 3},
                                 {"Andere onroerende zaken in Nederland", 5},
                                 {"Eigen woning in buitenland", 2},
                                 {"Andere woningen in buitenland", 4},
                                 {"Onroerende zaken in het buitenland", 6},
                                 {"Roerende zaken", 7},
                                 {"Bank- en spaarrekeningen", 8},
                                 {"Contant geld", 9},
                                 {"Effecten, opties, aandelen", 10},
                                 {"Vorderingen en teruggaven", 11},
                                 {"Aanmerkelijk belang", 12},
                                 {"Ondernemingsvermogen", 13},
                                 {"Aandeel in nog niet verdeelde erfenis", 23},
                                 {"Andere bezittingen", 24}};
constexpr TRij kSchulden[] = {{"Hypotheekschulden", 31},
                              {"Schulden aan erfgenamen eerder overleden echtgenoot", 32},
                              {"Schenkingen op papier", 33},
                              {"Andere schulden", 34}};

// Row r (1..45) of column c (1..4).
std::int32_t Overzicht(int kolom, int rij) { return BoedelOverzichtTabel.get(kolom - 1, rij - 1); }

bool NietVerzondenOverslaan() { return KeuzeIs(kNietVerzondenOverslaan, "j"); }
// Column 0 stands for Kolom4, whose value is read at the moment of the call; Bedrag below follows
// the same convention.
void JaNee(const std::string& label, bool ja, int kolom = 0) { PrintJaNeeRegel(label, ja, kolom ? kolom : Kolom4); }
void TekstRegel(const std::string& label, const std::string& waarde, int breedte) {
  PrintTweeKolommen(label, GemarkeerdVeld(waarde, breedte), kWaarde);
}
void Bedrag(const std::string& label, std::int64_t bedrag, int kolom = 0) {
  PrintTekstGemarkeerdBedrag(label, kolom ? kolom : Kolom4, bedrag);
}
// The braces make a string of two control characters. The closing pair mirrors the opening one, so
// that the field lies entirely inside the bold text.
std::string Vet(const std::string& tekst) {
  return std::string{Opmaak::VetAan, Opmaak::VeldBegin} + tekst + std::string{Opmaak::VeldEind, Opmaak::VetUit};
}
// Trim removes the padding of the 12-wide number, so the result can be set inside a sentence or
// between brackets.
std::string Komma(long double waarde, int decimalen) {
  return StrTypes::Trim(StrTypes::GetalMetKomma(static_cast<double>(waarde), 12, decimalen));
}
// Everything other than "s" or "S", also an empty answer, is printed as " ER". The leading space
// is part of the result.
std::string RenteSoortKort(const std::string& soort) { return soort == "s" || soort == "S" ? " SR" : " ER"; }
std::string Naam3(ConstRecordView p) {
  return DataTekst(StrTypes::VoegNaamSamen(p.get(P::Voorletters), p.get(P::Tussenvoegsel), p.get(P::Achternaam)));
}
ConstRecordView Splitsing(ConstRecordView rec, std::size_t offset) { return rec.slice(offset, kSplitsing); }
ConstRecordView AdresIn(ConstRecordView rec, std::size_t offset) {
  return rec.slice(offset, returndata::TAdresRec::kSize);
}
// The five remark lines at the offset (the start of every estate item).
void Toelichting(ConstRecordView rec, std::size_t offset = 0) {
  // A line is one length byte plus 79 characters, so line i starts 80 bytes further: the fifth
  // starts at offset + 320.
  auto r = [&](int i) { return rec.get(returndata::ShortStr<79>{offset + 80 * static_cast<std::size_t>(i)}); };
  PrintToelichtingRegels(r(0), r(1), r(2), r(3), r(4));
}
std::string Jaarcanon(std::int32_t canon) { return StrTypes::PuntenInGetal(StrTypes::GetalStr(canon)); }

// Collects the rubrics into the list (from empty); the number of lines. A
// rubric prints all of its lines: the list's capacity is the limit.
int Verzamel(std::initializer_list<const char*> rubrieken) {
  int n = 0;
  // The count n runs on through the calls, so the lines of a second rubric are placed behind those
  // of the first, and the final n covers them all.
  for (const char* r : rubrieken) returndata::VerzamelSpecificatieregels(r, n, returndata::kMaxSpecificatieLijst);
  return n;
}
// The heading appears only if lines were found, which keeps empty rubrics off paper. PrintBuffer
// is called in both cases. The last two flags are passed on for the interest columns.
void Rubriek(std::initializer_list<const char*> rubrieken, const char* kop, const char* kolomkop, bool metRente,
             bool metRenteBetaald) {
  const int n = Verzamel(rubrieken);
  if (n != 0) {
    PrintKop1(kop);
    PrintSpecificatieregels(n, false, kolomkop, metRente, metRenteBetaald);
  }
  PrintBuffer();
}
// With a higher minimum a rubric with few lines is dropped altogether, heading included.
void RubriekNalatenschap(std::initializer_list<const char*> rubrieken, const char* kop, int minimum = 1) {
  const int n = Verzamel(rubrieken);
  if (n >= minimum) {
    PrintKop1(kop);
    PrintSpecificatieregelsNalatenschap(n, "Omschrijving", false);
  }
  PrintBuffer();
}

// With a partner the overview has amounts in two columns that are added up, so both need a line;
// without one only the last does.
void PrintSomStreep() {
  if (PartnerVlag)
    PrintPlusStrepen(Kolom3, Kolom4);
  else
    PrintPlusStreep(Kolom4);
}
// A row is printed if column 1 has an amount or, with a partner, column 2. Without a partner an
// amount in column 2 alone does not bring up the row.
void PrintRijen(const TRij* begin, const TRij* eind) {
  for (const TRij* r = begin; r != eind; ++r)
    if (Overzicht(1, r->rij) != 0 || (PartnerVlag && Overzicht(2, r->rij) != 0)) PrintBoedelTotaalRegel(r->label, r->rij);
}

}  // namespace

// Starts the document as a print job. An EZylFouten raised during printing ends here as a message
// box, while other exceptions pass on to the caller. The result is 0 in both cases, so it does not
// tell whether printing succeeded.
int AfdrukDocNalatenschap() {
  try {
    AfdrukTaak([](int) { PrintDocNalatenschap(); });
  } catch (const EZylFouten& e) {
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
  }
  return 0;
}

void PrintDocNalatenschap() {
  // Goes first: it applies the printer settings for this document, which the heading lines already
  // need.
  ZetDocumentSoort('h');
  StartDocumentKop();
  PrintKopNalatenschap();
  PrintSamenstellingNalatenschap();
}

void PrintKopNalatenschap() {
  PrintRegel(LijnRegel());
  PrintLegeRegel();
  PrintLegeRegel();
  PrintDrieKolommen("", BelastingjaarTekst, Vet("ERFBELASTING"), 32, 7);
  PrintTweeKolommen("", Vet("NALATENSCHAP"), kWaarde);
  // The test gets the date as stored, without DataTekst, since that conversion is meant for
  // printed text.
  if (DatumNa28022019(Aangifte().AangifteTeksten.get(returndata::TekstNr{kOverlijdensdatum})))
    PrintTweeKolommen("", CursiefTekst("Verzendverslag"), kWaarde);
  PrintBetreftNalatenschap();
  PrintBuffer();
}

// Name and citizen number are left out when empty, so no label stands without a value; the date of
// death line is printed regardless.
void PrintBetreftNalatenschap() {
  PrintLegeRegel();
  const std::string naam = DataTekst(returndata::NaamOverledene());
  if (!naam.empty()) PrintTweeKolommen("Betreft de nalatenschap van", naam, kWaarde);
  const std::string bsn = BsnOverledeneAfdruk();
  if (!bsn.empty()) PrintTweeKolommen("Burgerservicenummer", bsn, kWaarde);
  PrintTweeKolommen("Datum overlijden", Datum(Tekst(kOverlijdensdatum)), kWaarde);
}

void PrintSamenstellingNalatenschap() {
  PrintBoedelOverzicht();
  PrintVorderingenVraag();
  PrintZuiverSaldo();
  PrintRubriekSpecificatie();
  // No difference means there is nothing to explain, so the recap is skipped. That also happens
  // when entries cancel out, such as 10000 brought in against 10000 in legacies.
  if (Teller(T::Resteert) == Teller(T::Zuiver)) return;
  PrintLegeRegel();
  PrintRegel(Vet("Nalatenschap na inbreng, legaten en kosten"));
  PrintTekstBedrag("Saldo nalatenschap", Kolom2, Teller(T::Zuiver));
  PrintTekstBedragNietNul("Inbreng e.d.", Kolom2, Teller(T::Inbreng));
  // Legacies and the primary right are shown as negatives, so the column can be read as one
  // addition: 200000 + 10000 - 50000 - 0 = 160000. The cast comes before the minus sign because
  // the lowest 32-bit value has no positive counterpart.
  PrintTekstBedrag("Legaten ten laste van erfenis", Kolom2, -static_cast<std::int64_t>(Teller(T::Legaten)));
  PrintTekstBedrag("Primair recht", Kolom2, -static_cast<std::int64_t>(Teller(T::PrimairRecht)));
  PrintPlusStreep(Kolom2);
  PrintTekstBedrag("Resteert", Kolom2, Teller(T::Resteert));
  PrintBuffer();
}

void PrintBoedelOverzicht() {
  PrintKop1("Waarde van de bezittingen");
  PrintKolomkopBezittingen();
  PrintRijen(std::begin(kBezittingen), std::end(kBezittingen));
  PrintSomStreep();
  PrintBoedelTotaalRegel("Totale waarde bezittingen", 35);
  PrintBuffer();
  PrintLegeRegel();
  // Row 36 holds the total of the debts. When it is 0 the debt table is skipped along with
  // "Bezittingen minus schulden", which would only repeat the total of the assets.
  if (Overzicht(3, 36) != 0) {
    PrintTussenkop("Waarde van de schulden");
    PrintRijen(std::begin(kSchulden), std::end(kSchulden));
    PrintSomStreep();
    PrintBoedelTotaalRegel("Totale waarde schulden", 36);
    PrintLegeRegel();
    PrintBoedelTotaalRegel("Bezittingen minus schulden", 37);
  }
  PrintBuffer();
}

// Depends on row 11, the claims: without them neither question is put. The second question makes
// sense only for loans due on demand (row 20), so it follows a yes to the first. Its text takes
// two lines, with the answer on the second.
void PrintVorderingenVraag() {
  if (Overzicht(3, 11) == 0) return;
  PrintLegeRegel();
  const bool direct = Overzicht(3, 20) != 0;
  JaNee("Horen bij de vorderingen leningen die direct opeisbaar zijn?", direct);
  if (direct) {
    PrintRegel("Moet de lener over deze leningen een rente betalen");
    JaNee("die lager is dan 6% per jaar?", BedragKort(K::LageRente) != 0);
  }
  PrintBuffer();
}

void PrintZuiverSaldo() {
  PrintKop1("Berekening zuiver saldo van de nalatenschap");
  // With a partner, the deceased's own capital and half of the shared capital make up the balance:
  // 100000 own and 300000 shared give 100000 + 150000 = 250000. The full shared amount stands in
  // Kolom3, outside the column being added.
  if (PartnerVlag) {
    Bedrag("Saldo eigen vermogen", Teller(T::Eigen));
    const std::string voorwaarden = Keuze(kVoorwaarden);
    // Only "a" and "j" have wording of their own; any other answer is described as community of
    // property.
    const char* soort = voorwaarden == "a"   ? "onder finaal verrekenbeding"
                        : voorwaarden == "j" ? "buiten de huw.voorwaarden"
                                             : "goederengemeenschap";
    Bedrag(std::string("Saldo vermogen ") + soort, Teller(T::Gemeenschap), Kolom3);
    Bedrag("Waarvan de helft is", Teller(T::Helft));
    PrintPlusStreep(Kolom4);
  }
  PrintTekstGemarkeerdBedragOfNihil("Saldo van de nalatenschap", Kolom4, Teller(T::Saldo));
  // The breakdown stays in Kolom3 and leads to the funeral costs in Kolom4. Leaving it out
  // therefore does not disturb the subtraction in Kolom4.
  if (!NietVerzondenOverslaan()) {
    PrintTekstBedrag("Begrafenis- of crematiekosten", Kolom3, BedragKort(K::Begrafenis));
    PrintTekstBedrag("Af: uitkeringen uitvaartverzekering", Kolom3, BedragKort(K::Uitvaartverzekering));
    PrintMinStreep(Kolom3);
  }
  PrintTekstGemarkeerdBedragOfNihil("Uitvaartkosten", Kolom4, Teller(T::Uitvaart));
  PrintTekstGemarkeerdBedragOfNihil("Overige kosten op nalatenschap", Kolom4, BedragKort(K::OverigeKosten));
  PrintMinStreep(Kolom4);
  PrintTekstGemarkeerdBedragOfNihil("Zuiver saldo van de nalatenschap", Kolom4, Teller(T::Zuiver));
  PrintBuffer();
}

void PrintRubriekSpecificatie() {
  // The flag is shared and can still be true from an earlier run, so it is reset before the first
  // rubric. It becomes true again only for the other debts and the cost rubrics at the end.
  ZonderPriveKop = false;
  PrintEigenWoningNalatenschap();
  PrintAndereOnroerendeZaken();
  PrintRoerendeZaken();
  Rubriek({"340.00"}, "Bank- en spaarrekeningen", "Rekeningnummer", false, false);
  // A single cash line would only repeat the amount in the overview, so a specification starts
  // from two lines.
  RubriekNalatenschap({"340.10"}, "Contant geld", 2);
  Rubriek({"350.00", "350.10"}, "Effecten, opties, beleggingsfondsen, aandelen e.d.", "Rekeningnummer", false, false);
  Rubriek({"360.10"}, "Direct opeisbare leningen", "Omschrijving en rentepercentage", true, true);
  Rubriek({"360.20"}, "Overige vorderingen en teruggaven", "Omschrijving en rentepercentage", true, false);
  PrintOnverdeeldeBoedels();
  Rubriek({"370.10"}, "Andere bezittingen", "Omschrijving", false, false);
  // Answer "a" leaves out the business and substantial interest blocks as a whole. Otherwise
  // entries 21 to 40 are printed before 1 to 10, and PrintBedrijfsregel skips the unused ones.
  if (Aangifte().AangifteTeksten.get(returndata::TekstNr{kAbOpBiljet}) != "a") {
    for (int k = 21; k <= 40; ++k) PrintBedrijfsregel(k);
    for (int k = 1; k <= 10; ++k) PrintBedrijfsregel(k);
  }
  PrintHypotheken();
  PrintSchuldenEerderOverledenPartner();
  PrintSchenkingenOpPapier();
  ZonderPriveKop = true;
  Rubriek({"630.20", "630.30"}, "Andere schulden", "Omschrijving", false, false);
  if (!NietVerzondenOverslaan()) {
    RubriekNalatenschap({"805.00"}, "Begrafenis- of crematiekosten");
    RubriekNalatenschap({"806.00"}, "Uitkeringen begrafenis- of crematiekosten");
    RubriekNalatenschap({"840.00"}, "Overige kosten ten laste van de nalatenschap");
    ZonderPriveKop = false;
  }
}

void PrintEigenWoningNalatenschap() {
  const ConstRecordView w = Aangifte().EigenWoningTabel.entry(1);
  // A value of 0 means no own home was entered, and then not even the address is printed.
  if (Getal(w, Woning::Woz) == 0) return;
  PrintKop1("Eigen woning");
  PrintAdresBlok(AdresIn(w, Woning::Adres), false);
  if (Antwoord(w, Woning::ServiceFlat) == "j") PrintTweeKolommen("", GemarkeerdVeld("De woning is een serviceflat", 40), kWaarde);
  PrintLegeRegel();
  // The calculation is shown only with a ground rent; otherwise the split follows at once. The
  // deduction is 17 times the annual rent, so a rent of 1000 takes off 17000, but the amount
  // printed is the stored one.
  if (Getal(w, Woning::Erfpacht) > 0) {
    Bedrag("Waarde van de eigen woning", Getal(w, Woning::Woz), Kolom3);
    const std::string einde = VeldTekst<8>(w, Woning::EindeErfpacht);
    if (!einde.empty()) PrintTweeKolommen("Erfpacht tot", GemarkeerdVeld(Datum(einde), 11), Kolom2);
    Bedrag("Jaarlijkse erfpachtcanon", Getal(w, Woning::Erfpacht), Kolom2);
    PrintBedragAlsNietNul("Af wegens erfpacht (17 x)", Kolom3, Getal(w, Woning::Aftrek));
    PrintMinStreep(Kolom3);
  }
  PrintWaardeSplitsing(Splitsing(w, Woning::Splitsing), false);
  PrintBuffer();
}

void PrintAndereOnroerendeZaken() {
  // A record with value 0 is an empty place in the table: the records after
  // it are printed, as the overview counts them.
  for (int n = 1; n <= 50; ++n)
    if (Getal(Aangifte().OnroerendeZaakTabel.entry(n), Onroerend::Woz) != 0) PrintAndereOnroerendeZaak(n);
}

// Prints one property, with a calculation that depends on its use. A fully let home works in
// Kolom2; a partly let home starts at column 31, since it has one step more, and passes through
// Kolom2. Both bring the valuation to Kolom3, where the part that is not let is added. A property
// that is not let shows a calculation only if ground rent is deducted. All forms end in the same
// value split and remarks.
void PrintAndereOnroerendeZaak(int n) {
  namespace R = Onroerend;
  const ConstRecordView r = Aangifte().OnroerendeZaakTabel.entry(n);
  const std::string soort = Antwoord(r, R::Soort);
  const std::string verhuur = Antwoord(r, R::Verhuur);
  const bool woning = soort == "1";
  // The letting answer counts only for kind "1". A holiday home (kind "2") or an estate (kind "3")
  // with a leftover answer is therefore treated as not let, and geheel and deels cannot both be
  // true.
  const bool geheel = woning && verhuur == "g";
  const bool deels = woning && verhuur == "d";
  const std::int32_t canon = Getal(r, R::Erfpacht);
  const long double factor = Extended(r, R::Factor);
  PrintKop1("Andere onroerende zaken");
  PrintAdresBlok(AdresIn(r, R::Adres), false);
  const std::string k1 = VeldTekst<60>(r, R::Kadaster1);
  const std::string k2 = VeldTekst<60>(r, R::Kadaster2);
  // The two parts are tested together, so the label still appears when only the second is filled,
  // with an empty first value.
  if (!(k1 + k2).empty()) {
    TekstRegel("Kadastrale aanduiding", k1, 40);
    if (!k2.empty()) TekstRegel("", k2, 40);
  }
  if (soort == "3") TekstRegel("De onroerende zaak betreft:", "Een landgoed", 40);
  if (soort == "1" || soort == "2") {
    TekstRegel("De onroerende zaak betreft:", "Een woning", 40);
    PrintTweeKolommen("", soort == "2" ? "(een tijdelijk verhuurde vakantiewoning)" : "Niet zijnde de eigen woning",
                      kWaarde);
  }
  const std::string tbs = Antwoord(r, R::TerBeschikking);
  if (tbs == "1" || tbs == "2") {
    TekstRegel("Ter beschikking gesteld aan", VeldTekst<40>(r, R::NaamOnderneming), 40);
    TekstRegel("RSIN-onderneming", StrTypes::FiscaalNummerOpmaak(VeldTekst<9>(r, R::FiscaalNummer)), 40);
    Bedrag("Met liquidatiewaarde", Getal(r, R::Liquidatiewaarde), kWaarde);
    PrintLegeRegel();
  }
  if (geheel) PrintTweeKolommen("", "Deze woning is geheel verhuurd", kWaarde);
  if (deels) {
    PrintLegeRegel();
    PrintRegel("Deze woning is gedeeltelijk verhuurd:");
    TekstRegel("Aantal vierkante meters verhuurd", StrTypes::GetalStr(Getal(r, R::OppervlakteVerhuurd)) + " ", 7);
    TekstRegel("Totaal aantal vierkante meters", StrTypes::GetalStr(Getal(r, R::Oppervlakte)) + " ", 7);
    TekstRegel("Factor verhuurde deel", " " + Komma(factor, 4), 7);
  }
  if (woning) PrintLegeRegel();
  const std::string eindeErfpacht = VeldTekst<8>(r, R::EindeErfpacht);
  // An end date without a ground rent is ignored, because no deduction is made then.
  if (canon > 0 && !eindeErfpacht.empty()) {
    PrintTweeKolommen("Erfpacht tot", GemarkeerdVeld(Datum(eindeErfpacht), 11), kWaarde);
    PrintLegeRegel();
  }
  if (geheel) {
    Bedrag("Waarde van de woning", Getal(r, R::Woz), Kolom2);
    if (Getal(r, R::DeelGebouw) != 0) {
      Bedrag("Af: wegens deel van gebouw", Getal(r, R::DeelGebouw), Kolom2);
      PrintRegel("(de woning kan niet afzonderlijk worden vervreemd)");
      PrintMinStreep(Kolom2);
      Bedrag("Waarde na vermindering", Getal(r, R::NaVermindering), Kolom2);
    }
    if (canon > 0) {
      Bedrag("Jaarlijkse erfpacht", canon, 31);
      Bedrag("Af: (x 20) wegens erfpacht", Getal(r, R::ErfpachtAftrek), Kolom2);
      PrintMinStreep(Kolom2);
      Bedrag("Netto waarde woning", Getal(r, R::Netto), Kolom2);
    }
  }
  if (deels) {
    Bedrag("Waarde van de woning", Getal(r, R::Woz), 31);
    if (Getal(r, R::DeelGebouw) != 0) {
      Bedrag("Af: wegens onvervreemdbaarheid", Getal(r, R::DeelGebouw), 31);
      PrintMinStreep(31);
      Bedrag("Waarde na vermindering", Getal(r, R::NaVermindering), 31);
    }
    // The factor is the let share of the property. With a value of 200000 and a factor of 0.4, the
    // let part is 80000 and the rest, at 1 - 0.4 = 0.6, is 120000.
    Bedrag("Waarde verhuurde deel ", Getal(r, R::Verhuurd), Kolom2);
    PrintRegel("Waarde x factor verhuurd  (" + Komma(factor, 4) + ")");
    if (canon > 0) {
      Bedrag("Af: wegens erfpacht", Getal(r, R::ErfpachtAftrek), Kolom2);
      // The multiplier comes from the record for the let part, whereas the part that is not let
      // has a fixed 17 further down. The printed formula must follow the stored amounts, so these
      // two should not be merged.
      PrintRegel("(" + StrTypes::GetalStr(Getal(r, R::Vermenigvuldiger)) + " x " + Komma(factor, 4) +
                 " x jaarcanon van \x80 " + Jaarcanon(canon) + ")");
      PrintMinStreep(Kolom2);
      Bedrag("Netto waarde verhuurde deel", Getal(r, R::Netto), Kolom2);
    }
  }
  // Printed for every home of kind "1", let or not. Answer "n" names the 62% basis for a rent that
  // is not at market level; any other answer names the vacancy ratio.
  if (woning)
    Bedrag(Antwoord(r, R::Marktconform) == "n" ? "Waardeberekening op grond van onzakelijke huur (62%)"
                                                 : "Waardeberekening via leegwaarderatio",
           Getal(r, R::Waardering), Kolom3);
  if (deels) {
    Bedrag("Waarde niet verhuurde gedeelte", Getal(r, R::NietVerhuurd), Kolom3);
    PrintRegel(" Waarde x factor niet verhuurd  (" + Komma(1.0L - factor, 4) + ")");
    if (Getal(r, R::ErfpachtNietVerhuurd) != 0) {
      Bedrag("Af: wegens erfpacht over niet verhuurde gedeelte", Getal(r, R::ErfpachtNietVerhuurd), Kolom3);
      PrintRegel("(17 x " + Komma(1.0L - factor, 4) + " x jaarcanon van \x80 " + Jaarcanon(canon) + ")");
    }
    // Closes Kolom3, in which the valuation of the let part and the value of the other part are
    // added, less any ground rent on the latter.
    PrintPlusStreep(Kolom3);
  }
  // Covers what the branches above leave out: a home that is not let, a holiday home or another
  // property. Without a deduction there is nothing to calculate, and the split below shows the
  // value. A rent of 1000 would be 17000 here.
  if (Getal(r, R::ErfpachtNietVerhuurd) != 0 && !geheel && !deels) {
    Bedrag("Waarde van de onroerende zaak", Getal(r, R::Woz), Kolom3);
    PrintBedragAlsNietNul("Af: wegens erfpacht", Kolom3, Getal(r, R::ErfpachtNietVerhuurd));
    PrintRegel("(17 x  jaarcanon van \x80 " + Jaarcanon(canon) + ")");
    PrintMinStreep(Kolom3);
  }
  PrintWaardeSplitsing(Splitsing(r, R::Splitsing), false);
  Toelichting(r);
  PrintBuffer();
}

void PrintRoerendeZaken() {
  // This collector takes no running count as Verzamel does, so the shared list has to be emptied
  // first.
  returndata::WisSpecificatielijst();
  const int n = returndata::VerzamelRoerendeZaken(2);
  if (n != 0) {
    PrintKop1("Roerende zaken");
    PrintSpecificatieregelsNalatenschap(n, "Omschrijving", false);
    PrintBuffer();
  }
  // The details refill the same list, so they can be collected only after the lines above have
  // been printed.
  if (!NietVerzondenOverslaan()) RubriekNalatenschap({"330.00", "330.10", "330.20", "330.30"}, "Roerende zaken (details)");
}

void PrintOnverdeeldeBoedels() {
  // The rubric total decides first. Within the table an unused entry is skipped and does not end
  // the loop, so gaps do not hide later estates.
  if (BedragKort(K::Onverdeeld) == 0) return;
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView b = Aangifte().OnverdeeldeBoedelTabel.entry(n);
    if (Getal(b, Boedel::InGebruik) == 0) continue;
    const ConstRecordView p = b.slice(Boedel::Persoon, P::kSize);
    PrintKop1("Aandeel in nog niet verdeelde erfenis");
    TekstRegel("Naam eerdere erflater", Naam3(p), 40);
    TekstRegel("Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 15);
    const std::string bsn = DataTekst(p.get(P::BSN));
    if (!bsn.empty()) TekstRegel("Burgerservicenummer", FiscaalNummerAfdruk(bsn), 15);
    PrintWaardeSplitsing(Splitsing(b, Boedel::Splitsing), false);
    Toelichting(b);
    PrintBuffer();
  }
}

// Prints one entry of the business table, as a substantial interest or as business capital. An
// entry that is unused or is neither of the two prints nothing, which lets the caller simply run
// through the numbers. The substantial interest is tested first and decides heading, address and
// wording.
void PrintBedrijfsregel(int k) {
  const ConstRecordView o = Aangifte().OndernemingTabel.entry(k);
  if (Getal(o, O::InGebruik) == 0) return;
  const bool ab = IsABPakket(k);
  const bool onderneming = IsOnderneming(k);
  if (!ab && !onderneming) return;
  const std::string soort = ab ? "aanmerkelijk belang" : "ondernemingsvermogen";
  if (ab) {
    PrintKop1("Aanmerkelijk belangaandelen ");
    TekstRegel("Naam van de onderneming", VeldTekst<40>(o, O::Naam), 40);
    PrintAdresBlok(AdresIn(o, O::Adres), false);
    TekstRegel("RSIN", StrTypes::FiscaalNummerOpmaak(VeldTekst<40>(o, O::FiscaalNummer)), 15);
  } else {
    PrintKop1("Ondernemingsvermogen ");
    TekstRegel("Naam van de onderneming", VeldTekst<40>(o, O::Naam), 40);
    TekstRegel("RSIN/BSN onderneming", StrTypes::FiscaalNummerOpmaak(VeldTekst<40>(o, O::FiscaalNummer)), 15);
  }
  TekstRegel("Rechtsvorm", VeldTekst<40>(o, O::Rechtsvorm), 15);
  Bedrag("Goingconcernwaarde ", Getal(o, O::Goingconcern));
  Bedrag("Liquidatiewaarde", Getal(o, O::Liquidatie));
  PrintLegeRegel();
  Bedrag("Waarde " + soort + " erflater", Getal(o, O::Erflater));
  PrintBedragAlsNietNul("Waarde " + soort + " partner", Kolom4, Getal(o, O::Partner));
  // The addition is shown only if the partner has a share; otherwise the value of the deceased is
  // already the whole.
  if (Getal(o, O::Partner) != 0) {
    PrintPlusStreep(Kolom4);
    Bedrag("Waarde (gezamenlijk) " + soort, Getal(o, O::Gezamenlijk));
  }
  if (Getal(o, O::Overgenomen) != 0) {
    Bedrag("Waarde overgenomen deel", Getal(o, O::Overgenomen));
    PrintRegel("I.v.m. voortzettings-, overname- of verblijvingsbeding");
    PrintMinStreep(Kolom4);
    Bedrag("Relevante waarde voor nalatenschap", Getal(o, O::Relevant));
  }
  // The split into private and shared parts makes sense only with a partner. GemeenschapPriveVlag
  // decides which of the two must be filled for the block to appear; once it does, both lines are
  // printed, and a zero can show as nil.
  if (PartnerVlag && ((GemeenschapPriveVlag && Getal(o, O::Prive) != 0) ||
                      (!GemeenschapPriveVlag && Getal(o, O::Gemeenschap) != 0))) {
    PrintLegeRegel();
    // The text is in a single-byte code page, in which \xE9 is an e with acute accent. The escape
    // stops at the hyphen because that is no hexadecimal digit; a letter from a to f directly
    // behind it would be read as part of the code.
    PrintTekstGemarkeerdBedragOfNihil("Priv\xE9-aandeel erflater", Kolom3, Getal(o, O::Prive));
    PrintTekstGemarkeerdBedragOfNihil("Deel gemeenschap", Kolom3, Getal(o, O::Gemeenschap));
  }
  // The latent tax is shown only with a positive basis and answer "j". A value of 150000 with an
  // acquisition price of 50000 and no correction leaves 100000, of which 6,25% is 6250. Basis and
  // tax are read from the record.
  if (ab && Getal(o, O::LatentieBasis) > 0 && Antwoord(o, O::Doorschuif) == "j") {
    PrintLegeRegel();
    Bedrag("Waarde aanmerkelijk belang ", Getal(o, O::Relevant), Kolom3);
    PrintBedragAlsNietNul("Correctie i.vm. latentie", Kolom3, Getal(o, O::Correctie));
    PrintTekstGemarkeerdBedragOfNihil("Af: Verkrijgingsprijs", Kolom3, Getal(o, O::Verkrijgingsprijs));
    PrintMinStreep(Kolom3);
    PrintTekstTweeGemarkeerdeBedragen("Latentie (6,25%) over", Kolom3, Getal(o, O::LatentieBasis),
                                      Getal(o, O::Latentie));
    if (Getal(o, O::RelevantErfenis) != Getal(o, O::Latentie)) {
      PrintLegeRegel();
      Bedrag("Relevante waarde voor erfenis", Getal(o, O::RelevantErfenis));
    }
  }
  // For business capital the latent tax is 20% of the hidden reserves: 50000 gives 10000. The
  // block depends on the tax, so reserves without tax are not mentioned.
  if (onderneming && Getal(o, O::Latentie) != 0) {
    PrintLegeRegel();
    PrintTekstTweeGemarkeerdeBedragenOfNihil("Stille reserves en (20%) latentie", Kolom3, Getal(o, O::StilleReserves),
                                            Getal(o, O::Latentie));
    if (Getal(o, O::RelevantErfenis) != Getal(o, O::Latentie)) {
      PrintLegeRegel();
      Bedrag("Relevante waarde voor erfenis", Getal(o, O::RelevantErfenis));
    }
  }
  PrintBuffer();
}

void PrintHypotheken() {
  namespace H = Hypotheek;
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView h = Aangifte().HypotheekTabel.entry(n);
    // An empty or negative value skips the place, but later mortgages are still printed.
    if (Getal(h, H::Waarde) <= 0) continue;
    const bool orv = Antwoord(h, H::Orv) == "j";
    PrintKop1("Hypotheekschuld");
    TekstRegel("Rekeningnummer", VeldTekst<34>(h, H::Rekening), 40);
    if (orv) {
      TekstRegel("Overlijdensrisicoverzekering bij", VeldTekst<79>(h, H::Verzekeraar), 40);
      TekstRegel("Polisnummer ", VeldTekst<40>(h, H::Polis), 40);
    }
    PrintLegeRegel();
    // Without interest due the balance is the value itself, so the addition is shown only when
    // there is interest: 200000 + 1000 = 201000.
    if (Getal(h, H::Rente) != 0) {
      Bedrag("Stand hypotheek op overlijdensdatum", Getal(h, H::Stand), Kolom3);
      Bedrag("Nog te betalen rente", Getal(h, H::Rente), Kolom3);
      PrintPlusStreep(Kolom3);
    }
    // With a life insurance the value is repeated as the starting point of a subtraction, because
    // the payout is taken off it. This stands apart from the interest step, so either can appear
    // alone.
    if (orv) {
      Bedrag("Waarde hypotheek op overlijdensdatum", Getal(h, H::Waarde), Kolom3);
      Bedrag("Uitkering overlijdensrisicoverzekering", Getal(h, H::Uitkering), Kolom3);
      PrintMinStreep(Kolom3);
    }
    PrintWaardeSplitsing(Splitsing(h, H::Splitsing), false);
    Toelichting(h);
    PrintBuffer();
  }
}

// Prints each debt in up to three blocks: the person and value split, the calculation with fixed
// periods, and the one with variable interest. The last two are independent, so a debt can have
// both, either or none. Each depends on its own positive amount in the record.
void PrintSchuldenEerderOverledenPartner() {
  namespace S = Schuld;
  // Worked out once, as every fixed period below runs up to the date of death and has no end date
  // of its own.
  const std::string overlijden = Datum(Tekst(kOverlijdensdatum));
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView s = Aangifte().SchuldEerderOverledenPartnerTabel.entry(n);
    if (Getal(s, S::Startwaarde) <= 0) continue;
    const ConstRecordView p = s.slice(S::Persoon, P::kSize);
    PrintKop1("Rentedragende schuld eerder overleden partner");
    TekstRegel("Naam eerder overleden partner", Naam3(p), 40);
    TekstRegel("Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 15);
    TekstRegel("Overlijdensdatum", Datum(DataTekst(p.get(P::Overlijdensdatum))), 15);
    const std::string bsn = DataTekst(p.get(P::BSN));
    if (!bsn.empty()) TekstRegel("Burgerservicenummer", FiscaalNummerAfdruk(bsn), 15);
    TekstRegel("Rentepercentage ",
               Komma(Extended(s, S::Percentage), 2) + "% " + RenteSoortKort(Antwoord(s, S::RenteSoort)), 15);
    PrintLegeRegel();
    PrintWaardeSplitsing(Splitsing(s, S::Splitsing), false);
    Toelichting(s, S::Toelichting);
    PrintBuffer();
    // Without the details that are not sent, every further debt still gets
    // its own block above.
    if (NietVerzondenOverslaan()) continue;
    if (Getal(s, S::Overbedeling) > 0) {
      PrintLegeRegel();
      PrintRegel("Berekening schuld bij overbedeling");
      for (int j = 1; j <= 10; ++j) {
        // The periods count from 1, the bytes from 0: j = 3 starts at 178 + 2 x 88 = 354.
        const ConstRecordView t = s.slice(S::Perioden + Periode::kSize * static_cast<std::size_t>(j - 1), Periode::kSize);
        if (Getal(t, Periode::Schuld) == 0) continue;
        PrintTweeKolommen(VeldTekst<40>(t, Periode::Tekst),
                          Datum(VeldTekst<8>(t, Periode::Start)) + " - " + overlijden + " = " +
                              Komma(Extended(t, Periode::Jaren), 2) + "jr",
                          Kolom2);
        PrintTekstDrieBedragen("Schuld en rente (" + Komma(Extended(t, Periode::Percentage), 2) + "% " +
                                   RenteSoortKort(Antwoord(t, Periode::Soort)) + ")",
                               Kolom2, Getal(t, Periode::Schuld), Getal(t, Periode::Rente),
                               static_cast<std::int64_t>(Getal(t, Periode::Schuld)) + Getal(t, Periode::Rente));
        PrintTekstBedrag("Rente bij 6,0% SG", Kolom3, Getal(t, Periode::RenteSG));
        PrintTekstBedragNietNul("Bovenmatig", Kolom3, Getal(t, Periode::Bovenmatig));
        PrintLegeRegel();
      }
      PrintBuffer();
    }
    if (Getal(s, S::Variabel) > 0) {
      PrintLegeRegel();
      PrintRegel("Berekening schuld bij overbedeling bij variabele rente");
      PrintTweeKolommen(VeldTekst<40>(s, S::VarTekst),
                        Datum(VeldTekst<8>(s, S::VarStart)) + " - " + Datum(VeldTekst<8>(s, S::VarEind)) + " = " +
                            Komma(Extended(s, S::VarJaren), 2) + " jr",
                        Kolom2);
      PrintTekstBedrag("Schuldbedrag", Kolom3, Getal(s, S::VarSchuld));
      PrintLegeRegel();
      for (int j = 1; j <= 50; ++j) {
        const ConstRecordView t =
            s.slice(S::RentePerioden + RentePeriode::kSize * static_cast<std::size_t>(j - 1), RentePeriode::kSize);
        const std::string start = VeldTekst<8>(t, RentePeriode::Start);
        const long double pct = Extended(t, RentePeriode::Percentage);
        // A period needs a start date and a percentage. The small threshold treats a remnant near
        // zero in the extended value as no interest, and writing it as "not greater" also skips a
        // value that is not a number.
        if (start.empty() || !(pct > 0.0000001L)) continue;
        PrintRegel(Datum(start) + " - " + Datum(VeldTekst<8>(t, RentePeriode::Eind)) + " = " +
                   Komma(Extended(t, RentePeriode::Jaren), 2) + " jr");
        // This interest has decimals, so it is printed with two of them through PrintTekstWaarde;
        // the totals below are whole amounts from the record and are not added up here.
        PrintTekstWaarde("Rente (" + Komma(pct, 2) + "% " + RenteSoortKort(Antwoord(t, RentePeriode::Soort)) + ")", 2,
                         Kolom2, Extended(t, RentePeriode::Rente));
      }
      PrintTekstBedrag("Totaalbedrag rente", Kolom3, Getal(s, S::TotaalRente));
      PrintLegeRegel();
      PrintTekstBedrag("Rente bij 6,0% SG", Kolom3, Getal(s, S::RenteSG));
      PrintTekstBedragNietNul("Bovenmatig", Kolom3, Getal(s, S::Bovenmatig));
      PrintLegeRegel();
      PrintBuffer();
    }
  }
}

void PrintSchenkingenOpPapier() {
  namespace S = Schenking;
  for (int n = 1; n <= 40; ++n) {
    const ConstRecordView s = Aangifte().SchenkingOpPapierTabel.entry(n);
    // The nominal amount decides whether the place is used; gaps are skipped, so all 40 places are
    // examined.
    if (Getal(s, S::Nominaal) <= 0) continue;
    const ConstRecordView p = s.slice(S::Ontvanger, P::kSize);
    PrintKop1("Schuldig gebleven schenkingen op papier (via notari\xEBle akte)");
    const std::string tekst = VeldTekst<40>(s, S::Tekst);
    if (!tekst.empty()) PrintRegel(tekst);
    TekstRegel("Naam ontvanger", Naam3(p), 40);
    TekstRegel("Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 16);
    const std::string bsn = DataTekst(p.get(P::BSN));
    if (!bsn.empty()) TekstRegel("Burgerservicenummer", FiscaalNummerAfdruk(bsn), 16);
    TekstRegel("Rentepercentage ",
               Komma(Extended(s, S::Percentage), 2) + "% " + RenteSoortKort(Antwoord(s, S::RenteSoort)), 16);
    JaNee("Is daadwerkelijk vereiste rente betaald?", Antwoord(s, S::RenteBetaald) == "j", Kolom2);
    // There is no stored answer for this question: it is yes exactly when no interest is left to
    // pay. The line before it does read a stored answer, so the two can differ.
    JaNee("Is de lopende rente betaald?", Getal(s, S::NogTeBetalen) == 0, Kolom2);
    Bedrag("Bedrag van de schenking op papier", Getal(s, S::Waarde), Kolom3);
    PrintBedragAlsNietNul("Dit jaar nog te betalen rente", Kolom3, Getal(s, S::NogTeBetalen));
    PrintPlusStreep(Kolom3);
    PrintWaardeSplitsing(Splitsing(s, S::Splitsing), false);
    PrintBuffer();
  }
}
