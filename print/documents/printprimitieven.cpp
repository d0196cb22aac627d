/*
 * Builds text and report lines for the return's documents: formatting helpers turn record values
 * into strings, and the print functions combine those with column and field calls of the print
 * layer. The table functions share the global list VerzameldeRegels; each recounts its totals,
 * derives a layout from 1 to 6 from them and uses that layout for captions, amounts and sum
 * strokes alike, so the columns stay aligned. The list must therefore be filled before a table is
 * printed. StartDocumentKop rebuilds the page header from DocumentSoort, which has to be set
 * first.
 */
#include "print/documents/printprimitieven.h"

#include "foundation/dates.h"
#include "foundation/names.h"
#include "foundation/strtypes.h"
#include "print/documents/documenthulp.h"
#include "print/documents/documentstart.h"
#include "print/output/afdruklaag.h"
#include "print/output/regelbewerkingen.h"
#include "returndata/calc/partnerflags.h"
#include "returndata/records/persons.h"
#include "returndata/records/sendlists.h"

using namespace documenten;
using returndata::ConstRecordView;

// Read only by PrintSpecificatieregelsNalatenschap, and only for layout 5. Nothing here clears it,
// so the caller that sets it must also reset it, or later tables in that layout lose their caption
// too.
bool ZonderPriveKop = false;

namespace {
// The print options of the return.
constexpr int kOnleesbaarBsn = 140;         // AangifteTeksten: "j" = fiscal numbers masked
// This number and the next index the choices read through Keuze, whereas the one above indexes
// AangifteTeksten; the two numberings are separate.
constexpr int kFictiesOverslaan = 25;       // AangifteKeuzes: "j" = skip questions that do not apply
constexpr int kNietVerzondenOverslaan = 27; // AangifteKeuzes: "j" = skip remarks of unsent items

// The é is written as the single byte E9. A hex escape takes in every hex digit that follows it,
// so the next character must not be 0-9 or a-f; here it is a hyphen or a space.
const std::string kPriveDeel = "Priv\xE9-deel";
const std::string kPriveDeelZonder = "Priv\xE9 deel";

// Any other code, including an empty one, counts as simple interest in the texts below.
bool IsSamengesteld(const std::string& soort) { return soort == "s" || soort == "S"; }
}  // namespace

namespace documenten {
std::string Datum(const std::string& ddmmjjjj) { return StrTypes::DatumMetScheiding(ddmmjjjj, '-'); }
}  // namespace documenten

// Only the exact value "j" masks the number; an empty option prints it in full with normal
// formatting.
std::string FiscaalNummerAfdruk(const std::string& nummer) {
  if (Aangifte().AangifteTeksten.get(returndata::TekstNr{kOnleesbaarBsn}) == "j")
    return StrTypes::FiscaalNummerMasker(nummer);
  return StrTypes::FiscaalNummerOpmaak(nummer);
}

// Goes through FiscaalNummerAfdruk so that the number in the page header follows the same masking
// option as numbers elsewhere.
std::string BsnOverledeneAfdruk() {
  return FiscaalNummerAfdruk(
      DataTekst(Aangifte().Persoon(returndata::PersoonNr::Overledene).get(returndata::TPersoonRec::BSN)));
}

// An option that was never filled in differs from "j", so the additional questions are then
// printed.
bool AanvullendeVragenAfdrukken() { return Keuze(kFictiesOverslaan) != "j"; }

// The width is ignored and the text comes back unpadded and uncut.
std::string VeldTekst(const std::string& tekst, int) { return tekst; }

// Formats with four decimals and then drops at most two trailing zeros, so at least two decimals
// remain: 6 becomes "6,0000" and then "6,00", while 6.125 becomes "6,1250" and then "6,125".
std::string PercentageTekst(long double waarde) {
  std::string s = StrTypes::TrimSpaties(StrTypes::GetalMetKomma(static_cast<double>(waarde), 8, 4));
  for (int i = 0; i < 2; ++i)
    if (!s.empty() && s.back() == '0') s.pop_back();
  return StrTypes::Copy(s, 1, 15);
}

std::string MetSpatieAlsGevuld(const std::string& tekst) { return tekst.empty() ? std::string() : tekst + " "; }

std::string PostcodePlaatsRegel(ConstRecordView adres) {
  namespace A = returndata::TAdresRec;
  const std::string postcode = DataTekst(adres.get(A::Postcode));
  const std::string plaats = DataTekst(adres.get(A::Woonplaats));
  // Only a Dutch address gets its postcode in capitals, and only a-z are converted: "1234ab" with
  // Utrecht gives "1234AB Utrecht". Without a postcode the place stands alone, with no leading
  // space.
  if (adres.get(A::InNederland) == 1) {
    if (postcode.empty()) return plaats;
    std::string hoofd = postcode;
    for (char& c : hoofd)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return hoofd + " " + plaats;
  }
  // A foreign postcode is kept as entered, and the country code closes the line.
  return MetSpatieAlsGevuld(postcode) + plaats + " " + DataTekst(adres.get(A::Landcode));
}

std::string RenteSoortTekst(const std::string& soort) {
  return IsSamengesteld(soort) ? "Samengesteld" : "Enkelvoudig";
}

std::string RenteSoortAfkorting(const std::string& soort) { return IsSamengesteld(soort) ? " SR" : " ER"; }

// The double space before the code in "  (6,000%  SR)" arises because both the percent text and
// the abbreviation supply one. When met is false the result is empty, so callers can append it
// unconditionally.
std::string RenteOmschrijving(bool met, const std::string& soort, long double percentage) {
  if (!met) return std::string();
  return "  (" + StrTypes::GetalMetKomma(static_cast<double>(percentage), 2, 3) + "% " +
         RenteSoortAfkorting(soort) + ")";
}

// An empty code means "Anders ", but an unknown or longer code gives an empty text. The known
// texts end in a space so that another word can follow directly.
std::string RelatieCodeTekst(const std::string& code) {
  if (code.empty()) return "Anders ";
  if (code.size() != 1) return std::string();
  switch (code[0]) {
    case 'a': return "Ouder ";
    case 'b': return "Kind ";
    case 'c': return "Kind met een beperking ";
    case 'd': return "Stiefkind ";
    case 'e': return "Pleegkind ";
    case 'f': return "Kleinkind ";
    case 'g': return "Achterkleinkind ";
    case 'h': return "Algemeen nut beogende instelling ";
    case 'i': return "Sociaal belang behartigende instelling ";
    case 'j': return "Anders (aanst./voorm. partner) ";
    case 'k': return "Geheel vrijgesteld ";
    case 'l': return "Anders ";
    case 'p': return "Partner ";
    default: return std::string();
  }
}

// Text entered by the user wins over the code; either one is cut to 40 characters.
std::string RelatieTekst(const std::string& code, const std::string& eigenTekst) {
  return StrTypes::Copy(eigenTekst.empty() ? RelatieCodeTekst(code) : eigenTekst, 1, 40);
}

std::string GeslachtTekst(const std::string& code) {
  if (code == "m") return "Man";
  if (code == "v") return "Vrouw";
  return std::string();
}

// Unlike GeslachtTekst, an unknown code yields a usable label, "Naam", instead of an empty text.
std::string AanhefTekst(const std::string& code) {
  if (code == "m") return "De heer";
  if (code == "v") return "Mevrouw";
  return "Naam";
}

// The field is nested inside the italics, so the marks are closed in reverse order of opening.
std::string CursiefTekst(const std::string& tekst) {
  return std::string{Opmaak::CursiefAan, Opmaak::VeldBegin} + tekst +
         std::string{Opmaak::VeldEind, Opmaak::CursiefUit};
}

// Only zero is suppressed; a negative amount is still printed.
void PrintBedragAlsNietNul(const std::string& label, int kolom, std::int64_t bedrag) {
  if (bedrag != 0) PrintTekstGemarkeerdBedrag(label, kolom, bedrag);
}

// One nonzero amount is enough to print both, so a zero can appear beside it.
void PrintTweeBedragenAlsNietNul(const std::string& label, int kolom, std::int64_t bedrag1,
                                 std::int64_t bedrag2) {
  if (bedrag1 != 0 || bedrag2 != 0) PrintTekstTweeGemarkeerdeBedragen(label, kolom, bedrag1, bedrag2);
}

void PrintTekstRegelAlsGevuld(const std::string& label, const std::string& waarde, int kolom) {
  if (!waarde.empty()) PrintTweeKolommen(label, waarde, kolom);
}

void PrintJaNeeRegel(const std::string& label, bool ja, int kolom) {
  PrintTweeKolommen(label, GemarkeerdJaNee(ja), kolom);
}

void PrintTussenkop(const std::string& tekst) {
  PrintLegeRegel();
  PrintRegel(KopTekst(tekst, 1));
}

void PrintAdresBlok(ConstRecordView adres, bool vervolg) {
  namespace A = returndata::TAdresRec;
  const std::string prefix = vervolg ? " _" : "";
  PrintTweeKolommen(prefix + "Straat, huisnummer en toevoeging",
                    GemarkeerdVeld(StrTypes::AdresRegel(DataTekst(adres.get(A::Straat)),
                                                        DataTekst(adres.get(A::Huisnummer)),
                                                        DataTekst(adres.get(A::Toevoeging))),
                                   40),
                    38);
  // The same test as in PostcodePlaatsRegel, so the label and the composition of the value change
  // together.
  const bool nl = adres.get(A::InNederland) == 1;
  PrintTweeKolommen(prefix + (nl ? "Postcode en plaats" : "Zipcode, plaats en land"),
                    GemarkeerdVeld(PostcodePlaatsRegel(adres), 40), 38);
}

// Picks the columns by which totals are nonzero; D only decides whether the total column is
// needed. For example, D=0, P=100, G=50 gives 4 (community and private), and D=20, P=100, G=0
// gives 2 (total and private). Layout 6 is also the result when all three are zero.
int SpecificatieIndeling(std::int32_t d, std::int32_t p, std::int32_t g) {
  if (d != 0) {
    if (p != 0) return g != 0 ? 1 : 2;
    return 3;
  }
  if (p != 0) return g != 0 ? 4 : 5;
  return 6;
}

namespace {

// The count must run before the totals are read, since they are kept in a shared variable. The
// table functions copy the result into a local, so it stays fixed while they print.
const returndata::TSpecificatieLijstTotalen& Totalen() {
  returndata::TelSpecificatielijstOp();
  return returndata::VerzameldeRegelTotalen;
}

std::string RegelTekst(const returndata::TSpecificatieLijstRegel& r, bool metRente) {
  return DataTekst(r.Omschrijving) + RenteOmschrijving(metRente, r.RenteSoort, r.RentePercentage);
}

// The caption line of the form's layouts ("Privé-deel" or "Privé deel").
void PrintKolomkoppen(int indeling, const std::string& label, const std::string& prive) {
  // The caption order has to match the amounts in PrintGemarkeerdeBedragen: total, community,
  // private. Layout 3 passes an empty middle caption because its community amount stands in
  // Kolom4.
  switch (indeling) {
    case 1: PrintTekstDrieGetallen(label, "Totaal", Kolom2, "Gem.deel", prive); break;
    case 2: PrintTekstTweeGetallen(label, "Totaal", Kolom3, prive); break;
    case 3: PrintTekstDrieGetallen(label, "Totaal", Kolom2, "", "Gem.deel"); break;
    case 4: PrintTekstTweeGetallen(label, "Gem.deel", Kolom3, prive); break;
    case 5: PrintTekstGetal(label, prive, Kolom4); break;
    default: PrintTekstGetal(label, "Gem.deel", Kolom3); break;
  }
}

// One line of shaded amounts in the form's layouts.
void PrintGemarkeerdeBedragen(int indeling, const std::string& label, std::int32_t w, std::int32_t p,
                              std::int32_t g) {
  // Layout 3 names its two columns explicitly to leave Kolom3 open; the other layouts with several
  // amounts fill adjacent columns from the starting one.
  switch (indeling) {
    case 1: PrintTekstDrieGemarkeerdeBedragen(label, Kolom2, w, g, p); break;
    case 2: PrintTekstTweeGemarkeerdeBedragen(label, Kolom3, w, p); break;
    case 3: PrintTekstGemarkeerdeBedragenOpKolommen(label, Kolom2, Kolom4, w, g); break;
    case 4: PrintTekstTweeGemarkeerdeBedragen(label, Kolom3, g, p); break;
    case 5: PrintTekstGemarkeerdBedrag(label, Kolom4, p); break;
    default: PrintTekstGemarkeerdBedrag(label, Kolom3, g); break;
  }
}

// Strokes go only under columns that the layout fills, so a change to the columns above must be
// repeated here.
void PrintTotaalStrepenVoor(int indeling) {
  switch (indeling) {
    case 1: PrintPlusStrepen3(Kolom2, Kolom3, Kolom4); break;
    case 2: PrintPlusStrepen(Kolom3, Kolom4); break;
    case 3: PrintTotaalStrepen(Kolom2, Kolom4, 0, 0, '+', '+', ' ', ' '); break;
    case 4: PrintPlusStrepen(Kolom3, Kolom4); break;
    case 5: PrintPlusStreep(Kolom4); break;
    default: PrintPlusStreep(Kolom3); break;
  }
}

}  // namespace

// Prints captions, one line per collected item and, where needed, a sum. The argument aantal
// limits the lines shown but not the totals, which come from the recount of the list, so it should
// equal the number of collected lines.
void PrintSpecificatieregels(int aantal, bool vervolg, const std::string& kolomkop, bool metRente,
                             bool metRenteBetaald) {
  const auto t = Totalen();
  const std::string prefix = vervolg ? " _" : "";
  const int indeling = SpecificatieIndeling(t.DeelAnderen, t.PriveDeel, t.GemeenschapDeel);
  PrintKolomkoppen(indeling, prefix + kolomkop, kPriveDeel);
  for (int i = 1; i <= aantal; ++i) {
    // The collected lines are numbered from 1, not 0.
    const auto& r = returndata::VerzameldeRegels[i];
    std::string label;
    if (indeling <= 4) {
      // The prefix " _" takes two positions, so the text including its interest part is cut at 70
      // in a continuation and at 72 otherwise.
      const std::string tekst = StrTypes::Copy(RegelTekst(r, metRente), 1, 72 - static_cast<int>(prefix.size()));
      label = prefix + GemarkeerdVeld(tekst, 40);
    } else if (vervolg) {
      // Here the description is cut before the interest text is added, so a long description never
      // pushes the percentage off. The 47 characters include the prefix.
      label = StrTypes::Copy(prefix + DataTekst(r.Omschrijving), 1, 47) +
              RenteOmschrijving(metRente, r.RenteSoort, r.RentePercentage);
    } else {
      label = GemarkeerdVeld(RegelTekst(r, metRente), 40);
    }
    PrintGemarkeerdeBedragen(indeling, label, r.Waarde, r.PriveDeel, r.GemeenschapDeel);
    if (metRenteBetaald) {
      // RenteKenmerken is a set of letters in any order: B marks interest as paid and V as
      // variable. Without B the line says that it is not paid.
      const bool betaald = r.RenteKenmerken.find('B') != std::string::npos;
      const bool variabel = r.RenteKenmerken.find('V') != std::string::npos;
      PrintRegel(prefix + GemarkeerdVeld(std::string(betaald ? "Rente is betaald" : "Rente is niet betaald") +
                                             (variabel ? " Variabele rente" : ""),
                                         40));
    }
  }
  // With a single line the sum would repeat it. A continuation gets a sum only in layout 1: three
  // lines in layout 4 with vervolg true end without one.
  if (aantal > 1 && (indeling == 1 || !vervolg)) {
    PrintTotaalStrepenVoor(indeling);
    PrintGemarkeerdeBedragen(indeling, "", t.Waarde, t.PriveDeel, t.GemeenschapDeel);
  }
}

// The unshaded counterpart of PrintSpecificatieregels. It picks the layout the same way but puts
// private before community and fills columns differently: a lone private share stands in Kolom3
// here, not Kolom4.
void PrintSpecificatieregelsNalatenschap(int aantal, const std::string& kolomkop, bool metRente) {
  const auto t = Totalen();
  const int indeling = SpecificatieIndeling(t.DeelAnderen, t.PriveDeel, t.GemeenschapDeel);
  switch (indeling) {
    case 1: PrintTekstDrieGetallen(kolomkop, "Totaal", Kolom2, kPriveDeelZonder, "Gem.deel"); break;
    case 2: PrintTekstTweeGetallen(kolomkop, "Totaal", Kolom3, kPriveDeelZonder); break;
    case 3: PrintTekstTweeGetallen(kolomkop, "Totaal", Kolom3, "Gem.deel"); break;
    case 4: PrintTekstTweeGetallen(kolomkop, kPriveDeelZonder, Kolom3, "Gem.deel"); break;
    case 5:
      if (ZonderPriveKop)
        PrintRegel(kolomkop);
      else
        PrintTekstGetal(kolomkop, kPriveDeelZonder, Kolom3);
      break;
    default: PrintTekstGetal(kolomkop, "Gem.deel", Kolom3); break;
  }
  // Takes the shares in the order total, private, community, and must stay in step with the
  // captions above. It serves both the item lines and the sum.
  auto bedragen = [&](const std::string& label, std::int32_t w, std::int32_t p, std::int32_t g) {
    switch (indeling) {
      case 1: PrintTekstDrieBedragen(label, Kolom2, w, p, g); break;
      case 2: PrintTekstTweeBedragen(label, Kolom3, w, p); break;
      case 3: PrintTekstTweeBedragen(label, Kolom3, w, g); break;
      case 4: PrintTekstTweeBedragen(label, Kolom3, p, g); break;
      case 5: PrintTekstBedrag(label, Kolom3, p); break;
      default: PrintTekstBedrag(label, Kolom3, g); break;
    }
  };
  for (int i = 1; i <= aantal; ++i) {
    const auto& r = returndata::VerzameldeRegels[i];
    bedragen(RegelTekst(r, metRente), r.Waarde, r.PriveDeel, r.GemeenschapDeel);
  }
  if (aantal > 1) {
    switch (indeling) {
      case 1: PrintPlusStrepen3(Kolom2, Kolom3, Kolom4); break;
      case 2: case 3: case 4: PrintPlusStrepen(Kolom3, Kolom4); break;
      // Layouts 5 and 6 share this branch because both print their only amount in Kolom3.
      default: PrintPlusStreep(Kolom3); break;
    }
    bedragen("", t.Waarde, t.PriveDeel, t.GemeenschapDeel);
  }
}

// Prints just captions and the summed amounts, even for a single line; the count and both interest
// switches are ignored. The caption "NO" stands for no caption text.
void PrintSpecificatieTotalen(int, bool vervolg, const std::string& kolomkop, bool, bool) {
  const auto t = Totalen();
  const std::string prefix = vervolg ? " _" : "";
  const int indeling = SpecificatieIndeling(t.DeelAnderen, t.PriveDeel, t.GemeenschapDeel);
  PrintKolomkoppen(indeling, prefix + (kolomkop == "NO" ? std::string() : kolomkop), kPriveDeelZonder);
  PrintGemarkeerdeBedragen(indeling, "", t.Waarde, t.PriveDeel, t.GemeenschapDeel);
}

namespace {

// The short header, without street or fiscal number, used only for kind 'b'.
void VulKopregelsBijlage(const std::string& titel) {
  VoegKopRegelToe(StrTypes::Copy(titel, 1, 79));
  VoegKopRegelToe("");
  VoegKopRegelToe(DataTekst(returndata::NaamOverledene()));
  // The place is limited to the line length less the page label and one separating position, so
  // the label ends up at the right.
  VoegKopRegelToe(LinksVeld(DataTekst(returndata::PostcodePlaatsOverledene()), RegelLengte - PaginaLabelLengte - 1) +
                  PaginaLabel);
  VoegKopRegelToe(LijnRegel());
}

void VulKopregelsDocument(const std::string& titel) {
  VoegKopRegelToe(StrTypes::Copy(titel, 1, 79));
  VoegKopRegelToe("");
  // The name takes 45 positions and the number is right-aligned in the rest, which together fill
  // exactly one line.
  VoegKopRegelToe(LinksVeld(DataTekst(returndata::NaamOverledene()), 45) +
                  RechtsVeld(BsnOverledeneAfdruk(), RegelLengte - 45));
  VoegKopRegelToe(DataTekst(returndata::StraatOverledene()));
  VoegKopRegelToe(LinksVeld(DataTekst(returndata::PostcodePlaatsOverledene()), RegelLengte - PaginaLabelLengte - 1) +
                  PaginaLabel);
  VoegKopRegelToe(LijnRegel());
}

}  // namespace

void StartDocumentKop() {
  // Header lines are appended one by one, so the old ones must go first or the previous document's
  // header would remain above the new one. An unknown DocumentSoort leaves the header empty.
  WisKopRegels();
  ZetPaginaLabel("Blad: ");
  switch (DocumentSoort) {
    case 'b': VulKopregelsBijlage("Bijlage"); break;
    case 'c': VulKopregelsDocument("Controle"); break;
    case 'g': VulKopregelsDocument("Vadavizu ridaderorive "); break;
    case 'h': VulKopregelsDocument("Nalatenschap"); break;
    case 'q': VulKopregelsDocument("Bijlage bij digitale vadavizu ridaderorive"); break;
    case 'r': VulKopregelsDocument("Rapport vadavizu ridaderorive "); break;
    case 'v': VulKopregelsDocument("Bijlage verkrijgers"); break;
    default: break;
  }
}

void PrintWaardeSplitsing(ConstRecordView splitsing, bool vervolg) {
  const std::string prefix = vervolg ? " _" : "";
  // The numbers are byte offsets into the record, four apart for consecutive 32-bit amounts. A
  // change in the record's layout must be followed here. The balance is read as stored, not
  // computed from the two amounts before it.
  const std::int32_t waarde = Getal(splitsing, 8);
  const std::int32_t anderen = Getal(splitsing, 12);
  const std::int32_t saldo = Getal(splitsing, 16);
  const std::int32_t prive = Getal(splitsing, 20);
  const std::int32_t gemeenschap = Getal(splitsing, 24);
  PrintTekstGemarkeerdBedrag(prefix + "Waarde voor nalatenschap", Kolom3, waarde);
  if (anderen != 0) {
    PrintTekstGemarkeerdBedrag(prefix + "Aandeel anderen hierin", Kolom3, anderen);
    PrintMinStreep(Kolom3);
    PrintTekstGemarkeerdBedrag(prefix + "Saldo", Kolom3, saldo);
  }
  // Needs a partner. With GemeenschapPriveVlag set the split appears only if there is a private
  // share, otherwise only if there is a community share. With the flag set, private 0 and
  // community 500, nothing is added; with private 200 both lines are printed, even if one is nil.
  if (PartnerVlag && ((GemeenschapPriveVlag && prive != 0) || (!GemeenschapPriveVlag && gemeenschap != 0))) {
    PrintLegeRegel();
    PrintTekstGemarkeerdBedragOfNihil(prefix + "Priv\xE9-aandeel erflater", Kolom3, prive);
    PrintTekstGemarkeerdBedragOfNihil(prefix + "Deel gemeenschap", Kolom3, gemeenschap);
  }
}

void PrintToelichtingRegels(const std::string& regel1, const std::string& regel2, const std::string& regel3,
                            const std::string& regel4, const std::string& regel5) {
  // This option suppresses the remarks completely, including the blank line before them.
  if (Keuze(kNietVerzondenOverslaan) == "j") return;
  bool eerste = true;
  for (const std::string* r : {&regel1, &regel2, &regel3, &regel4, &regel5}) {
    if (r->empty()) continue;
    // The blank line waits for the first filled remark, so five empty ones print nothing. If only
    // the third is filled, the output is one blank line and that remark.
    if (eerste) PrintLegeRegel();
    eerste = false;
    PrintRegel(CursiefTekst(DataTekst(*r)));
  }
}
