/*
 * Prints the composition of the estate: the assets under letters a to n, then the debts under o to
 * s. PrintVraag5 fixes the order, and the rubric functions print nothing when they have nothing to
 * show, except for business assets. They draw on three sources: fixed-offset records of the
 * return, a shared list of specification lines that is refilled per rubric, and the estate
 * overview table for the totals. That table must be filled before printing starts, because the
 * totals are not added up here. The shared list holds one rubric at a time, so collecting and
 * printing must stay together.
 */
#include "print/documents/vraag5.h"

#include <cstdint>
#include <initializer_list>

#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "print/documents/documenthulp.h"
#include "print/documents/printprimitieven.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/estateoverview.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/acquirer.h"
#include "returndata/records/persons.h"
#include "returndata/records/sendlists.h"

using namespace documenten;
using returndata::ConstRecordView;
namespace P = returndata::TPersoonRec;

namespace {

constexpr int kWaarde = 38;

// The first own dwelling (458 bytes).
namespace Woning {
constexpr std::size_t Adres = 41, ServiceFlat = 226, Erfpacht = 238, Woz = 242, Prive = 270,
                      Gemeenschap = 274, EindeErfpacht = 327;
}
// A real-estate record (1,211 bytes) and its estate block at 685.
namespace Onroerend {
// Offsets within one record. FiscaalNummer at 919 lies between LgBeschikking (685 + 123 = 808) and
// LgOpengesteld (685 + 246 = 931), so the estate fields are not a closed block that can be moved
// or cleared as a whole.
constexpr std::size_t Adres = 400, Soort = 585, Marktconform = 589, Verhuur = 591, Woz = 603, Erfpacht = 607,
                      Huur = 611, Oppervlakte = 615, OppervlakteVerhuurd = 619, Prive = 671, Gemeenschap = 675,
                      FiscaalNummer = 919, EindeErfpacht = 1025, Kadaster1 = 1034, Kadaster2 = 1095,
                      TerBeschikking = 1156, Liquidatiewaarde = 1162, NaamOnderneming = 1170;
constexpr std::size_t Landgoed = 685;
constexpr std::size_t LgStatus = Landgoed + 0, LgAanvraag = Landgoed + 2, LgMarktOpstal = Landgoed + 11,
                      LgMarktLand = Landgoed + 15, LgBestemmingOpstal = Landgoed + 19,
                      LgBestemmingLand = Landgoed + 23, LgOmschrijving = Landgoed + 43,
                      LgBeschikking = Landgoed + 123, LgOpengesteld = Landgoed + 246, LgApv = Landgoed + 248;
}  // namespace Onroerend
// Acquirer record: share in real-estate record n.
constexpr std::size_t TellerAandeel(int n) { return 3250 + 16 * static_cast<std::size_t>(n); }
// n counts from 1, like the real-estate table. Property 1 has its share at 3266 and 3270, property
// 50 at 4050 and 4054; a property's entry number is thus also its place in each acquirer record.
constexpr std::size_t NoemerAandeel(int n) { return 3254 + 16 * static_cast<std::size_t>(n); }
constexpr std::size_t kVerkrijgerNaam = 2, kVerkrijgerFiscaalNummer = 147, kVerkrijgerGeboortedatum = 158;
// AangifteBedragenKort: shares in undivided estates exist.
constexpr std::size_t kOnverdeeldeBoedels = 96;
namespace Boedel {
constexpr std::size_t Persoon = 400, InGebruik = 564, Prive = 576, Gemeenschap = 580;
}
namespace Hypotheek {
constexpr std::size_t Leningnummer = 400, Orv = 435, Verzekeraar = 437, Polis = 517, Totaal = 566,
                      Uitgekeerd = 570, Netto = 582, Prive = 594, Gezamenlijk = 598;
}
namespace SchuldPartner {
// Percentage takes ten bytes, from 164 up to Rente at 174, and is read with Extended; the amounts
// around it are read with Getal. The same goes for Percentage in Schenking, from 248 to 258.
constexpr std::size_t RenteSoort = 0, Variabel = 2, Persoon = 4, Startwaarde = 160, Percentage = 164, Rente = 174,
                      Prive = 3699, Gemeenschap = 3703;
}
namespace Schenking {
constexpr std::size_t RenteBetaald = 2, RenteSoort = 4, Variabel = 6, DatumAkte = 8, Ontvanger = 58,
                      Nominaal = 222, Prive = 234, Gemeenschap = 238, Percentage = 248, Waarde = 258,
                      NogTeBetalen = 262;
}
// Estate-overview lines (row r of the form is line r - 1).
constexpr int kRijOnderneming = 26;
// Row numbers of the form, counting from 1. PrintBoedelTotaalRegel subtracts the 1 itself, while a
// direct lookup in the table has to do so at the call.
constexpr int kRijTotaalBezittingen = 35;
constexpr int kRijTotaalSchulden = 36;

// The list's capacity: printing shows every line of a rubric.
constexpr int kMaxRegels = returndata::kMaxSpecificatieLijst;

void JaNee(const std::string& label, bool ja) { PrintJaNeeRegel(label, ja, Kolom4); }
void TekstRegel(const std::string& label, const std::string& waarde, int breedte) {
  PrintTweeKolommen(label, GemarkeerdVeld(waarde, breedte), kWaarde);
}
void Bedrag(const std::string& label, std::int64_t bedrag, int kolom = 0) {
  PrintTekstGemarkeerdBedrag(label, kolom ? kolom : Kolom4, bedrag);
}
std::string PersoonNaam(ConstRecordView p) {
  return DataTekst(StrTypes::VoegNaamSamen(p.get(P::Voorletters), p.get(P::Tussenvoegsel), p.get(P::Achternaam)));
}
std::string Percentage(long double p, int lengte) {
  return StrTypes::GetalMetKomma(static_cast<double>(p), lengte, 2);
}
// "Enkelvoudig / samengesteld / geen".
void RenteSoortRegel(long double percentage, const std::string& soort) {
  // "Geen" needs both a percentage below 0.001 and no stored kind; at 0% with a kind filled in,
  // the text of that kind is printed. The field is at least 11 wide: "Geen" gets 11 and a text of
  // 14 characters gets 14.
  const std::string tekst = percentage < 0.001L && soort.empty() ? "Geen" : RenteSoortTekst(soort);
  PrintTweeKolommen(" _Enkelvoudig / samengesteld / geen",
                    GemarkeerdVeld(tekst, static_cast<int>(tekst.size()) < 11 ? 11 : static_cast<int>(tekst.size())),
                    Kolom4);
}
void ErfpachtRegels(std::int32_t canon, const std::string& einde, const char* eindeLabel) {
  Bedrag(" _Jaarlijkse erfpachtcanon", canon, Kolom3);
  // Without an end date a single space is passed, so the row keeps its marked field and no empty
  // text goes to Datum.
  PrintTweeKolommen(eindeLabel, GemarkeerdVeld(einde.empty() ? " " : Datum(einde), 11), Kolom3);
}
void KadasterRegels(ConstRecordView rec) {
  const std::string k1 = VeldTekst<60>(rec, Onroerend::Kadaster1);
  const std::string k2 = VeldTekst<60>(rec, Onroerend::Kadaster2);
  // With only the second designation filled, the labelled row is still printed with an empty first
  // field, so the second line does not stand there without its label.
  if (k1.empty() && k2.empty()) return;
  TekstRegel(" _Kadastrale aanduiding", k1, 40);
  if (!k2.empty()) TekstRegel("", k2, 40);
}
ConstRecordView AdresIn(ConstRecordView rec, std::size_t offset) {
  return rec.slice(offset, returndata::TAdresRec::kSize);
}

// Collects the rubrics into the list (from empty); the number of lines.
int Verzamel(std::initializer_list<const char*> rubrieken) {
  // n is passed on by reference and raised with the lines found, so a following rubric is added
  // behind the previous one. Starting at 0 overwrites the lines of the rubric printed before.
  int n = 0;
  for (const char* r : rubrieken) returndata::VerzamelSpecificatieregels(r, n, kMaxRegels);
  return n;
}

void PrintRubriek(std::initializer_list<const char*> rubrieken, const std::string& kop, const std::string& kolomkop) {
  // A rubric without lines leaves no trace, not even its heading. Because of this the count must
  // come before PrintKop1.
  const int n = Verzamel(rubrieken);
  if (n == 0) return;
  PrintKop1(kop);
  PrintSpecificatieregels(n, true, kolomkop, false, false);
  PrintBuffer();
}

void PrintKolomkop(const std::string& tweede) {
  const std::string prive = "Priv\xE9-";
  // The column choice must match PrintBoedelTotaalRegel: with a partner there are two columns from
  // Kolom3, common first and then private, and without one a single private column at Kolom4. The
  // hex escape in the text ends at the hyphen, which is not a hex digit; a letter from a to f
  // there would be taken into it.
  if (PartnerVlag) {
    PrintTekstTweeGetallen("", "Gemeensch.", Kolom3, prive);
    PrintTekstTweeGetallen("", tweede, Kolom3, tweede);
  } else {
    PrintTekstGetal("", prive, Kolom4);
    PrintTekstGetal("", tweede, Kolom4);
  }
}

}  // namespace

void PrintBoedelTotaalRegel(const std::string& label, int rij) {
  if (rij < 1 || rij > TBoedelOverzicht::kRegels) return;
  const std::int32_t prive = BoedelOverzichtTabel.get(TBoedelOverzicht::kPrive, rij - 1);
  if (PartnerVlag)
    PrintTekstTweeGemarkeerdeBedragen(label, Kolom3, BoedelOverzichtTabel.get(TBoedelOverzicht::kGemeenschap, rij - 1),
                                      prive);
  else
    PrintTekstGemarkeerdBedrag(label, Kolom4, prive);
}

void PrintKolomkopBezittingen() { PrintKolomkop("vermogen"); }
void PrintKolomkopSchulden() { PrintKolomkop("schulden"); }

void PrintVraag5() {
  PrintKop2("5 Samenstelling van de erfenis");
  PrintTussenkop(" _Waarde van de bezittingen");
  PrintVraag5EigenWoning();
  PrintVraag5OnroerendeZaken();
  PrintVraag5RoerendeZaken();
  PrintVraag5Bankrekeningen();
  // PrintVraag5 sets this flag between bank accounts and cash and does not set it back. The
  // rubrics before this line run without that assignment, so moving a call across it changes the
  // flag value the call works with.
  ZonderPriveKop = true;
  PrintVraag5ContantGeld();
  PrintVraag5Effecten();
  PrintVraag5Vorderingen();
  PrintVraag5Ondernemingsvermogen();
  PrintVraag5AndereBezittingen();
  PrintVraag5OnverdeeldeBoedels();
  PrintLegeRegel();
  PrintKop1("n_Totale waarde van de bezittingen");
  PrintKolomkopBezittingen();
  // The total comes from the overview table and not from the amounts printed above, so a rubric
  // added here changes the total only if the overview counts it too.
  PrintBoedelTotaalRegel(" _Totale waarde bezittingen", kRijTotaalBezittingen);
  PrintBuffer();
  PrintTussenkop(" _Waarde van de schulden");
  PrintVraag5Hypotheken();
  PrintVraag5SchuldenEerderOverledenPartner();
  PrintVraag5SchenkingenOpPapier();
  PrintVraag5AndereSchulden();
  PrintKop1("s_Totale waarde van de schulden");
  PrintKolomkopSchulden();
  PrintBoedelTotaalRegel(" _Totale waarde schulden", kRijTotaalSchulden);
  PrintBuffer();
}

void PrintVraag5EigenWoning() {
  // Only the first entry is used, and without a WOZ value the whole block is left out. The table
  // holds the own dwelling, which is why several answers below are fixed: it is a dwelling and
  // owner-occupied, not a holiday home, not let and not made available to a business.
  const ConstRecordView w = Aangifte().EigenWoningTabel.entry(1);
  if (Getal(w, Woning::Woz) == 0) return;
  PrintKop1("a_Woning of onroerende zaak");
  PrintAdresBlok(AdresIn(w, Woning::Adres), true);
  JaNee(" _Is de onroerende zaak een woning?", true);
  JaNee(" _Is de onroerende zaak een eigen (koop)woning?", true);
  JaNee(" _Is de onroerende zaak een serviceflat?", Antwoord(w, Woning::ServiceFlat) == "j");
  JaNee(" _Is de onroerende zaak een vakantiewoning?", false);
  Bedrag(" _WOZ-waarde of waarde economisch verkeer", Getal(w, Woning::Woz));
  PrintLegeRegel();
  PrintTussenkop("b_Waardeverminderende factoren onroerende zaak");
  // The yearly ground rent doubles as the answer: from 1 upwards the answer is yes and amount and
  // end date follow, and at 0 only the answer no is printed.
  const std::int32_t canon = Getal(w, Woning::Erfpacht);
  JaNee(" _Ging het om een woning met erfpacht?", canon >= 1);
  if (canon >= 1) ErfpachtRegels(canon, VeldTekst<8>(w, Woning::EindeErfpacht), " _Einddatum erfpacht");
  JaNee(" _Werd de woning verhuurd of verpacht?", false);
  PrintLegeRegel();
  PrintTussenkop("c_Waarde onroerende zaak na verminderende factoren");
  Bedrag(" _Waarde gemeenschappelijk", Getal(w, Woning::Gemeenschap));
  Bedrag(" _Waarde priv\xE9", Getal(w, Woning::Prive));
  PrintLegeRegel();
  PrintTussenkop("d_Ter beschikking gesteld pand");
  JaNee(" _Werd de onroerende zaak ter beschikking gesteld?", false);
  PrintBuffer();
}

void PrintVraag5OnroerendeZaken() {
  for (int n = 1; n <= 50; ++n) {
    const ConstRecordView r = Aangifte().OnroerendeZaakTabel.entry(n);
    const std::string soort = Antwoord(r, Onroerend::Soort);
    // The two tests in this loop are independent. A property with a WOZ value gets the general
    // block and one of kind "3" the estate block, so an estate with a WOZ value prints both and an
    // unused entry neither.
    if (Getal(r, Onroerend::Woz) != 0) {
      PrintKop1("a_Woning of onroerende zaak");
      PrintAdresBlok(AdresIn(r, Onroerend::Adres), true);
      KadasterRegels(r);
      // Kind "1" is a dwelling and "2" a holiday home, which counts as a dwelling too. For another
      // kind both rows print no.
      JaNee(" _Is de onroerende zaak een woning?", soort == "1" || soort == "2");
      JaNee(" _Is de onroerende zaak een eigen (koop)woning?", false);
      JaNee(" _Is de onroerende zaak een serviceflat?", false);
      JaNee(" _Is de onroerende zaak een vakantiewoning?", soort == "2");
      Bedrag(" _WOZ-waarde of waarde economisch verkeer", Getal(r, Onroerend::Woz));
      PrintTussenkop("b_Waardeverminderende factoren");
      const std::int32_t canon = Getal(r, Onroerend::Erfpacht);
      JaNee(" _Ging het om een woning met erfpacht?", canon > 0);
      if (canon > 0) ErfpachtRegels(canon, VeldTekst<8>(r, Onroerend::EindeErfpacht), " _Erfpacht tot");
      const std::string verhuur = Antwoord(r, Onroerend::Verhuur);
      // Letting counts for kind "1" only: a holiday home with "g" still prints as not let. Of the
      // two accepted answers "g" means let as a whole and "d" in part, and only the partial case
      // needs the floor areas of the whole and of the let part.
      const bool verhuurd = soort == "1" && (verhuur == "g" || verhuur == "d");
      JaNee(" _Werd de woning verhuurd of verpacht?", verhuurd);
      if (verhuurd) {
        Bedrag(" _Jaarlijkse huur of pacht", Getal(r, Onroerend::Huur));
        JaNee(" _Huur marktconform", Antwoord(r, Onroerend::Marktconform) == "j");
        JaNee(" _Werd de woning geheel verhuurd of verpacht?", verhuur == "g");
        if (verhuur == "d") {
          TekstRegel(" _Oppervlakte van de hele woning",
                     " " + std::to_string(Getal(r, Onroerend::Oppervlakte)) + " m2", 10);
          TekstRegel(" _Oppervlakte van het verhuurd deel",
                     " " + std::to_string(Getal(r, Onroerend::OppervlakteVerhuurd)) + " m2", 10);
        }
      }
      PrintTussenkop("c_Waarde onroerende zaak na verminderende factoren");
      Bedrag(" _Waarde gemeenschappelijk", Getal(r, Onroerend::Gemeenschap));
      Bedrag(" _Waarde priv\xE9", Getal(r, Onroerend::Prive));
      PrintTussenkop("d_Ter beschikking gesteld pand");
      const std::string tbs = Antwoord(r, Onroerend::TerBeschikking);
      // Either of the two answers prints as yes without showing which one was given. Details of
      // the business follow only then.
      const bool terBeschikking = tbs == "1" || tbs == "2";
      JaNee(" _Werd de onroerende zaak ter beschikking gesteld?", terBeschikking);
      if (terBeschikking) {
        TekstRegel(" _Naam onderneming", VeldTekst<40>(r, Onroerend::NaamOnderneming), 40);
        TekstRegel(" _BSN / RSIN onderneming",
                   StrTypes::FiscaalNummerOpmaak(VeldTekst<9>(r, Onroerend::FiscaalNummer)), 40);
        Bedrag(" _Liquidatiewaarde TBS-pand", Getal(r, Onroerend::Liquidatiewaarde), kWaarde);
        PrintLegeRegel();
      }
      PrintBuffer();
    }
    if (soort == "3") {
      PrintVraag5Landgoed(n);
      PrintBuffer();
    }
  }
}

void PrintVraag5Landgoed(int n) {
  const ConstRecordView r = Aangifte().OnroerendeZaakTabel.entry(n);
  PrintTussenkop("e Landgoederen als bedoeld in de Natuurschoonwet");
  const std::string status = Antwoord(r, Onroerend::LgStatus);
  // Kind and status are both needed. An estate with a blank status prints just the answer no, and
  // everything below can rely on a status of "1" or "2".
  const bool landgoed = Antwoord(r, Onroerend::Soort) == "3" && (status == "1" || status == "2");
  JaNee(" _Is de onroerende zaak een landgoed onder de NSW?", landgoed);
  if (!landgoed) {
    PrintBuffer();
    return;
  }
  PrintRegel(" _" + GemarkeerdVeld(StrTypes::Copy(VeldTekst<79>(r, Onroerend::LgOmschrijving), 1, 70), 40));
  // With a WOZ value PrintVraag5OnroerendeZaken has already printed address and cadastral data in
  // block a, so they are given here only when that block was skipped. The cadastral designation
  // goes before the address, which serves when both designations are empty.
  if (Getal(r, Onroerend::Woz) == 0) {
    if (!VeldTekst<60>(r, Onroerend::Kadaster1).empty() || !VeldTekst<60>(r, Onroerend::Kadaster2).empty())
      KadasterRegels(r);
    else
      PrintAdresBlok(AdresIn(r, Onroerend::Adres), true);
  }
  if (status == "1") {
    JaNee(" _Is het landgoed al gerangschikt onder de Natuurschoonwet 1928?", true);
    TekstRegel(" _NSW-beschikkingsnummer", VeldTekst<50>(r, Onroerend::LgBeschikking), 15);
  } else {
    // Only status "2" can reach this branch after the early return above, so the row prints yes.
    JaNee(" _Hebben de erfgenamen een rangschikking aangevraagd?", status == "2");
    TekstRegel(" _Aanvraag op", Datum(VeldTekst<8>(r, Onroerend::LgAanvraag)), 15);
  }
  const bool open = Antwoord(r, Onroerend::LgOpengesteld) == "j";
  JaNee(" _Is het landgoed opengesteld voor publiek?", open);
  JaNee(" _Komt het landgoed uit een APV?", Antwoord(r, Onroerend::LgApv) == "j");
  Bedrag(" _Marktwaarde opstallen", Getal(r, Onroerend::LgMarktOpstal));
  Bedrag(" _Marktwaarde landerijen (omliggend terrein)", Getal(r, Onroerend::LgMarktLand));
  // The values under the designated use are printed only for an estate that is closed to the
  // public; an open one shows the market values alone.
  if (!open) {
    Bedrag(" _Bestemmingswaarde opstallen", Getal(r, Onroerend::LgBestemmingOpstal));
    Bedrag(" _Bestemmingswaarde landerijen (omliggend terrein)", Getal(r, Onroerend::LgBestemmingLand));
  }
  PrintBuffer();
  PrintLegeRegel();
  PrintRegel(" _Verkrijger(s) van het landgoed");
  for (int i = 1; i <= 199; ++i) {
    if (!returndata::HeeftPartnerVerkrijger(Aangifte(), 0, i)) continue;
    const ConstRecordView v = Aangifte().Verkrijger(0, i);
    const std::int32_t teller = Getal(v, TellerAandeel(n));
    const std::int32_t noemer = Getal(v, NoemerAandeel(n));
    // Requiring both parts to be positive skips acquirers without a share in this property and
    // keeps the division below from meeting a zero.
    if (teller <= 0 || noemer <= 0) continue;
    TekstRegel(" _Naam", VeldTekst<40>(v, kVerkrijgerNaam), 40);
    TekstRegel(" _Geboortedatum", Datum(VeldTekst<10>(v, kVerkrijgerGeboortedatum)), GetalLengte);
    TekstRegel(" _BSN / RSIN", FiscaalNummerAfdruk(VeldTekst<10>(v, kVerkrijgerFiscaalNummer)), GetalLengte);
    // Multiplying by 100.0L first makes the whole calculation floating point; in whole numbers 1 /
    // 4 would already be 0. A share of 1 / 4 gives 25 and prints with two decimals and a comma, as
    // 25,00%.
    const long double aandeel = 100.0L * teller / noemer;
    TekstRegel(" _Aandeel in het landgoed", Percentage(aandeel, 5) + "%", GetalLengte);
    PrintLegeRegel();
  }
  PrintBuffer();
}

void PrintVraag5RoerendeZaken() {
  // Movable goods are not collected by rubric code, so PrintRubriek cannot do this. The list is
  // therefore cleared here first, to keep lines of an earlier rubric out of it.
  returndata::WisSpecificatielijst();
  const int n = returndata::VerzamelRoerendeZaken(2);
  if (n == 0) return;
  PrintKop1("f_Roerende zaken");
  PrintSpecificatieregels(n, true, "Omschrijving", false, false);
  PrintBuffer();
}

void PrintVraag5Bankrekeningen() {
  PrintRubriek({"340.00"}, "g_Bank- en spaarrekeningen", "Rekeningnummer");
}

void PrintVraag5ContantGeld() {
  const int n = Verzamel({"340.10"});
  if (n == 0) return;
  PrintKop1("h_Contant geld");
  // Cash calls the function for totals and not the one for separate lines, which is why it does
  // its own collecting check instead of going through PrintRubriek.
  PrintSpecificatieTotalen(n, true, "NO", false, false);
  PrintBuffer();
}

void PrintVraag5Effecten() {
  // Both codes end up in one list under one heading, in the order given here; the heading is left
  // out only if neither has lines.
  PrintRubriek({"350.00", "350.10"}, "i_Effecten, opties, beleggingsfondsen, aandelen e.d.", "Rekeningnummer");
}

void PrintVraag5AndereBezittingen() { PrintRubriek({"370.10"}, "l_Andere bezittingen", "Omschrijving"); }

void PrintVraag5AndereSchulden() { PrintRubriek({"630.20", "630.30"}, "r_Andere schulden", "Omschrijving"); }

void PrintVraag5Vorderingen() {
  int n = 0;
  returndata::VerzamelSpecificatieregels("360.10", n, kMaxRegels);
  const int direct = n;
  returndata::VerzamelSpecificatieregels("360.20", n, kMaxRegels);
  std::int32_t koopsom = 0;
  for (int k = 1; k <= 10; ++k) returndata::SomVerkrijgersPost(k, koopsom);
  // The purchase or contribution sum can open this rubric alone. The heading is then followed only
  // by the control information at the end.
  if (n == 0 && koopsom == 0) return;
  PrintKop1("j_Vorderingen");
  for (int e = 1; e <= n; ++e) {
    const auto& r = returndata::VerzameldeRegels[e];
    TekstRegel(" _Omschrijving", DataTekst(r.Omschrijving), 40);
    JaNee(" _Is vordering direct opeisbaar", e <= direct);
    PrintTweeKolommen(" _Afgesproken rentepercentage", GemarkeerdVeld(Percentage(r.RentePercentage, 6) + "%", 11),
                      Kolom4);
    RenteSoortRegel(r.RentePercentage, r.RenteSoort);
    // The interest marks share one text: a 'V' somewhere in it means variable interest and a 'B'
    // that the interest was paid, whatever their order.
    JaNee(" _Variabele rente?", r.RenteKenmerken.find('V') != std::string::npos);
    JaNee(" _Afgesproken rente al betaald?", r.RenteKenmerken.find('B') != std::string::npos);
    Bedrag(" _Totale waarde vordering", r.Waarde);
    Bedrag(" _Totale waarde gemeenschappelijk", r.GemeenschapDeel);
    Bedrag(" _Totale waarde vordering priv\xE9", r.PriveDeel);
    PrintLegeRegel();
    PrintBuffer();
  }
  if (koopsom != 0) {
    PrintRegel(" _Controle-informatie");
    PrintTekstBedrag(" _Koopsom of inbrengsom ondernemingsvermogen(s)", Kolom4, koopsom);
  }
  PrintBuffer();
}

void PrintVraag5Ondernemingsvermogen() {
  // There is no test for empty here: the heading and both amounts are printed even when they are
  // 0. The amounts come straight from the overview table, so the row number is lowered by 1 at the
  // call.
  PrintKop1("k_Ondernemingsvermogen");
  Bedrag(" _Waarde ondernemingsvermogen priv\xE9",
         BoedelOverzichtTabel.get(TBoedelOverzicht::kPrive, kRijOnderneming - 1));
  Bedrag(" _Waarde ondernemingsvermogen gemeenschappelijk",
         BoedelOverzichtTabel.get(TBoedelOverzicht::kGemeenschap, kRijOnderneming - 1));
  PrintBuffer();
}

void PrintVraag5OnverdeeldeBoedels() {
  // A total in the short amounts decides whether there is a heading at all; after that the
  // InGebruik field of an entry decides whether it is printed. Printed entries go out one by one
  // through PrintBuffer.
  if (BedragKort(kOnverdeeldeBoedels) == 0) return;
  PrintKop1("m_Nog niet verdeelde erfenis (onverdeelde boedel)");
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView b = Aangifte().OnverdeeldeBoedelTabel.entry(n);
    if (Getal(b, Boedel::InGebruik) == 0) continue;
    const ConstRecordView p = b.slice(Boedel::Persoon, P::kSize);
    TekstRegel(" _Naam eerdere erflater", PersoonNaam(p), 40);
    TekstRegel(" _Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 15);
    const std::string bsn = DataTekst(p.get(P::BSN));
    if (!bsn.empty()) TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(bsn), 15);
    Bedrag(" _Waarde gemeenschappelijk", Getal(b, Boedel::Gemeenschap));
    Bedrag(" _Waarde priv\xE9", Getal(b, Boedel::Prive));
    PrintBuffer();
  }
}

void PrintVraag5Hypotheken() {
  // The entries are walked twice, since the heading may appear only if there is some mortgage
  // debt. The sum is 64-bit, so ten large amounts fit in it, and it is not printed.
  std::int64_t som = 0;
  for (int n = 1; n <= 10; ++n) som += Getal(Aangifte().HypotheekTabel.entry(n), Hypotheek::Totaal);
  if (som == 0) return;
  PrintKop1("o_Hypotheek");
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView h = Aangifte().HypotheekTabel.entry(n);
    if (Getal(h, Hypotheek::Totaal) <= 0) continue;
    TekstRegel(" _Leningnummer", VeldTekst<34>(h, Hypotheek::Leningnummer), 40);
    Bedrag(" _Totale hypotheekschuld op overlijdensdatum", Getal(h, Hypotheek::Totaal));
    const bool orv = Antwoord(h, Hypotheek::Orv) == "j";
    JaNee(" _Is tbv de hypotheek een ORV afgesloten?", orv);
    // The insurer, the policy, the amount paid out and the net debt have meaning only with a term
    // life policy, so without the answer "j" they are left out and the total debt stands alone
    // above the split.
    if (orv) {
      TekstRegel(" _Verzekeringsinstantie", VeldTekst<79>(h, Hypotheek::Verzekeraar), 40);
      TekstRegel(" _Polisnummer", VeldTekst<40>(h, Hypotheek::Polis), 40);
      Bedrag(" _Uitgekeerd bedrag verplichte aflossing", Getal(h, Hypotheek::Uitgekeerd));
      Bedrag(" _Netto hypotheekschuld", Getal(h, Hypotheek::Netto));
    }
    Bedrag(" _Hypotheekschuld gezamenlijk", Getal(h, Hypotheek::Gezamenlijk));
    Bedrag(" _Hypotheekschuld priv\xE9", Getal(h, Hypotheek::Prive));
    PrintBuffer();
  }
}

void PrintVraag5SchuldenEerderOverledenPartner() {
  std::int64_t som = 0;
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView s = Aangifte().SchuldEerderOverledenPartnerTabel.entry(n);
    // The first amount is widened before the addition, so principal and interest are added in 64
    // bits.
    som += static_cast<std::int64_t>(Getal(s, SchuldPartner::Startwaarde)) + Getal(s, SchuldPartner::Rente);
  }
  if (som < 1) return;
  PrintKop1("p_Schuld aan erfgenamen eerder overleden partner");
  for (int n = 1; n <= 10; ++n) {
    const ConstRecordView s = Aangifte().SchuldEerderOverledenPartnerTabel.entry(n);
    if (Getal(s, SchuldPartner::Startwaarde) <= 0) continue;
    // The person record lies inside the entry, so the slice of its size lets the ordinary person
    // fields be read with their own offsets.
    const ConstRecordView p = s.slice(SchuldPartner::Persoon, P::kSize);
    TekstRegel(" _Naam eerder overleden partner", PersoonNaam(p), 40);
    TekstRegel(" _Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 15);
    TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(DataTekst(p.get(P::BSN))), 15);
    TekstRegel(" _Overlijdensdatum", Datum(DataTekst(p.get(P::Overlijdensdatum))), 15);
    Bedrag(" _Rente over de schuld", Getal(s, SchuldPartner::Rente));
    const long double pct = Extended(s, SchuldPartner::Percentage);
    PrintTweeKolommen(" _Rentepercentage ", GemarkeerdVeld(Percentage(pct, 5) + "% ", 11), Kolom4);
    RenteSoortRegel(pct, Antwoord(s, SchuldPartner::RenteSoort));
    JaNee(" _Sprake van variabele rente?", Antwoord(s, SchuldPartner::Variabel) == "j");
    Bedrag(" _Oorspronkelijke waarde vorderingen erfgenamen op LL", Getal(s, SchuldPartner::Startwaarde));
    Bedrag(" _Schuld gemeenschappelijk", Getal(s, SchuldPartner::Gemeenschap));
    Bedrag(" _Schuld priv\xE9", Getal(s, SchuldPartner::Prive));
    PrintLegeRegel();
    PrintBuffer();
  }
}

void PrintVraag5SchenkingenOpPapier() {
  std::int64_t som = 0;
  for (int n = 1; n <= 40; ++n) som += Getal(Aangifte().SchenkingOpPapierTabel.entry(n), Schenking::Nominaal);
  if (som < 1) return;
  PrintKop1("q_Schenking op papier");
  for (int n = 1; n <= 40; ++n) {
    const ConstRecordView s = Aangifte().SchenkingOpPapierTabel.entry(n);
    // The nominal amount tells whether one of the 40 entries is in use. It is not printed; the row
    // with the value of the gift comes from Waarde.
    if (Getal(s, Schenking::Nominaal) <= 0) continue;
    const ConstRecordView p = s.slice(Schenking::Ontvanger, P::kSize);
    TekstRegel(" _Naam ontvanger", PersoonNaam(p), 40);
    TekstRegel(" _Geboortedatum", Datum(DataTekst(p.get(P::Geboortedatum))), 16);
    TekstRegel(" _Burgerservicenummer", FiscaalNummerAfdruk(DataTekst(p.get(P::BSN))), 16);
    PrintTweeKolommen(" _Datum notari\xEBle akte", GemarkeerdVeld(Datum(VeldTekst<8>(s, Schenking::DatumAkte)), 11),
                      Kolom4);
    JaNee(" _Betaalde overledene daadwerkelijk de vereiste rente?", Antwoord(s, Schenking::RenteBetaald) == "j");
    const long double pct = Extended(s, Schenking::Percentage);
    PrintTweeKolommen(" _Rentepercentage ", GemarkeerdVeld(Percentage(pct, 5) + "% ", 11), Kolom4);
    RenteSoortRegel(pct, Antwoord(s, Schenking::RenteSoort));
    JaNee(" _Sprake van variabele rente?", Antwoord(s, Schenking::Variabel) == "j");
    // A negative amount counts as nothing left to pay: the answer is no and 0 is passed to the row
    // for the interest, so answer and amount agree.
    const std::int32_t nogTeBetalen = Getal(s, Schenking::NogTeBetalen);
    JaNee(" _Moet de overledene nog rente in 2021 betalen?", nogTeBetalen > 0);
    PrintBedragAlsNietNul(" _Dit jaar nog te betalen rente", Kolom4, nogTeBetalen > 0 ? nogTeBetalen : 0);
    Bedrag(" _Waarde van de schenking op papier", Getal(s, Schenking::Waarde));
    Bedrag(" _Waarde schenking op papier, gemeenschappelijk", Getal(s, Schenking::Gemeenschap));
    Bedrag(" _Waarde schenking op papier, priv\xE9", Getal(s, Schenking::Prive));
    PrintBuffer();
  }
}
