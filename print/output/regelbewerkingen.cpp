/*
 * Turns texts, amounts and ready-made number strings into lines of plain characters mixed with
 * markup codes. The field functions return one piece of a line, padded to a width in columns. The
 * Print functions join such pieces, so a column is reached by the summed widths of what stands
 * before it, not by a position code. Widths are counted by ZichtbareLengte, which skips the codes.
 * The globals are read at each call, so a changed setting shows from the next line built and
 * leaves earlier strings as they were.
 */
#include "print/output/regelbewerkingen.h"

#include "foundation/strtypes.h"
#include "print/output/afdruklaag.h"

int RegelLengte = 77;
int GetalLengte = 11;
// With fields of 11 and one blank between, amounts from column 43 fall on 43, 55 and 67, and the
// last ends on 77, which is RegelLengte. Change these values together, and in
// HerstelRegelBewerkingen too.
int Kolom1 = 29, Kolom2 = 43, Kolom3 = 55, Kolom4 = 67;
char LijnTeken = '~';
char LijnChar = '-';
bool ValSym = false;
bool NulBlanco = false;
char ValutaTekens[6] = {'\x83', '\x80', '$', '\xA3', '\xA5', '\xA4'};
std::string NihilTekst = "NIHIL";

namespace {

const std::string kLinks{Opmaak::Links, Opmaak::VeldBegin};
const std::string kRechts{Opmaak::Rechts, Opmaak::VeldBegin};
const std::string kLijn{Opmaak::Lijn, Opmaak::VeldBegin};
const std::string kEind{Opmaak::VeldEind};

bool HeeftVeld(const std::string& tekst) { return tekst.find(Opmaak::VeldBegin) != std::string::npos; }
char ValutaTeken() { return ValutaTekens[1]; }

}  // namespace

// The cast matters: where char is signed, bytes from 0x80 up, such as the euro sign, would be
// negative and drop out of the count.
int ZichtbareLengte(const std::string& tekst) {
  int n = 0;
  for (char c : tekst)
    if (static_cast<unsigned char>(c) >= 32) ++n;
  return n;
}

// A text that already holds a field is not wrapped again; the blanks then go behind it, outside
// its field. The text is never cut here, so one wider than lengte pushes what follows to the
// right.
std::string LinksVeld(const std::string& tekst, int lengte) {
  const std::string vul = StrTypes::Spaties(lengte - ZichtbareLengte(tekst));
  if (HeeftVeld(tekst)) return tekst + vul;
  return kLinks + tekst + vul + kEind;
}

// Mirror of LinksVeld: the blanks go in front, inside the new field, or before the existing one
// when the text already has a field.
std::string RechtsVeld(const std::string& tekst, int lengte) {
  const std::string vul = StrTypes::Spaties(lengte - ZichtbareLengte(tekst));
  if (HeeftVeld(tekst)) return vul + tekst;
  return kRechts + vul + tekst + kEind;
}

// Unlike RechtsVeld this cuts the text to lengte first, so the field cannot push later columns
// away.
std::string GetalTekstVeld(const std::string& tekst, int lengte) {
  return kRechts + StrTypes::RechtsUitlijnen(StrTypes::Copy(tekst, 1, lengte), lengte) + kEind;
}

// A negative length becomes 0; cast straight to size_t it would ask for an enormous string.
// TotaalStreepVeld can pass one, as it subtracts 2.
std::string LijnVeld(char teken, int lengte) {
  return kLijn + std::string(static_cast<std::size_t>(lengte > 0 ? lengte : 0), teken) + kEind;
}

std::string LijnTekenVeld() { return LijnVeld(LijnTeken, GetalLengte); }
std::string LijnRegel() { return LijnVeld(LijnChar, RegelLengte); }

// The currency sign is set only when the number leaves two blanks in front: it takes the place of
// the first, and the second keeps it apart from the digits. For 1234 in 11 columns, six blanks and
// "1.234" become the sign, five blanks and "1.234", still 11 wide. A fuller field prints without
// the sign.
std::string BedragVeldLengte(int lengte, std::int64_t bedrag) {
  const std::string s = StrTypes::Int64MetPunten(bedrag, lengte);
  if (ValSym && s.size() >= 2 && s[0] == ' ' && s[1] == ' ')
    return kLinks + std::string(1, ValutaTeken()) + kEind + kRechts + s.substr(1) + kEind;
  return kRechts + s + kEind;
}

// The blank field keeps its full width, so later columns stay in place, and it carries no currency
// sign.
std::string BedragVeld(std::int64_t bedrag) {
  if (bedrag == 0 && NulBlanco) return kRechts + StrTypes::Spaties(GetalLengte) + kEind;
  return BedragVeldLengte(GetalLengte, bedrag);
}

// For use in running text: no field codes and no padding. A width of 35 holds any 64-bit amount,
// which needs at most 26 characters with points and minus, and the trim removes the rest.
std::string BedragTekst(std::int64_t bedrag) {
  std::string s = StrTypes::TrimSpaties(StrTypes::Int64MetPunten(bedrag, 35));
  if (ValSym) s = std::string(1, ValutaTeken()) + " " + s;
  return s;
}

// Splits the number at the comma, puts points in the whole part while there is room, and joins the
// two again. With lengte 11 and 2 decimals, "12345,60" becomes "12.345,60"; with ValSym that
// leaves just the two columns needed, so the sign, one blank and the number fill the 11.
std::string WaardeVeld(int lengte, int decimalen, bool nulBlanco, long double waarde) {
  if (nulBlanco && waarde == 0.0L) return StrTypes::Spaties(lengte);
  const std::string getal = StrTypes::FloatMetScheiding(decimalen, ',', waarde);
  std::string heel = getal, dec;
  const std::size_t komma = getal.find(',');
  if (komma != std::string::npos) {
    heel = getal.substr(0, komma);
    dec = StrTypes::Copy(getal.substr(komma), 1, 10);
  }
  // The columns taken by the decimals and their comma; what is left decides whether a point still
  // fits.
  int w = decimalen > 0 ? decimalen + 1 : 0;
  if (w > lengte) w = 0;
  const char punt = '.';
  if (lengte - w > static_cast<int>(heel.size())) {
    const bool negatief = !heel.empty() && heel[0] == '-';
    // Four characters with a minus are only three digits: "-123" must not become "-.123".
    if (heel.size() > 3 && !(heel.size() == 4 && negatief)) {
      heel.insert(heel.size() - 3, 1, punt);
      // The first point is already counted here: "1234567" is now "1234.567", 8 long, and gets its
      // second point at position 1. "-123456" is also 8 long, as "-123.456", and needs none.
      if (heel.size() >= 8 && !(heel.size() == 8 && negatief) &&
          lengte - w > static_cast<int>(heel.size()))
        heel.insert(heel.size() - 7, 1, punt);
    }
  }
  const std::string getalTekst = heel + dec;
  const int zichtbaar = ZichtbareLengte(getalTekst);
  if (ValSym && zichtbaar <= lengte - 2)
    return kLinks + std::string(1, ValutaTeken()) + kEind + kRechts +
           StrTypes::Spaties(lengte - 1 - zichtbaar) + getalTekst + kEind;
  return RechtsVeld(getalTekst, lengte);
}

std::string Markeer(const std::string& tekst) {
  return std::string(1, Opmaak::RasterAan) + tekst + std::string(1, Opmaak::RasterUit);
}

std::string GemarkeerdBedragVeld(std::int64_t bedrag) { return Markeer(BedragVeld(bedrag)); }

// Both the text and the width are held to 70, so a lengte of 80 gives a shaded field of 70.
std::string GemarkeerdVeld(const std::string& tekst, int lengte) {
  return Markeer(LinksVeld(StrTypes::Copy(tekst, 1, 70), lengte > 70 ? 70 : lengte));
}

std::string JaNeeTekst(bool ja) { return ja ? "Ja " : "Nee"; }
std::string GemarkeerdJaNee(bool ja) { return Markeer(LinksVeld(JaNeeTekst(ja), GetalLengte)); }

// The sign and its blank take two columns and the dashes the rest: 9 dashes in a field of 11.
std::string TotaalStreepVeld(char teken, int lengte) {
  return kLinks + std::string(1, teken) + " " + kEind + LijnVeld('-', lengte - 2);
}

// The closing Standaard code ends the heading's style, so it does not run on into the text after
// it. A niveau outside 1 to 5 prints in the standard style.
std::string KopTekst(const std::string& tekst, int niveau) {
  char code;
  switch (niveau) {
    case 1: code = Opmaak::Kop1; break;
    case 2: code = Opmaak::Kop2; break;
    case 3: code = Opmaak::SubKop; break;
    case 4: code = Opmaak::PaginaKop; break;
    case 5: code = Opmaak::GrootVet; break;
    default: code = Opmaak::Standaard; break;
  }
  return std::string(1, code) + kLinks + tekst + kEind + std::string(1, Opmaak::Standaard);
}

// A number wider than GetalLengte takes its extra columns from the text, so its right edge stays
// put. At kolom 43 a number of 14 gets a text field of 39 and fills 40 to 53, ending where an
// 11-wide one ends.
std::string MaakTekstGetalRegel(const std::string& tekst, const std::string& getaltekst, int kolom) {
  const int lengte = static_cast<int>(getaltekst.size());
  if (lengte > GetalLengte)
    return LinksVeld(tekst, kolom - 1 - (lengte - GetalLengte)) + GetalTekstVeld(getaltekst, lengte);
  return LinksVeld(tekst, kolom - 1) + GetalTekstVeld(getaltekst, GetalLengte);
}

void PrintOpKolom(int kolom, const std::string& tekst) { PrintRegel(StrTypes::Spaties(kolom - 1) + tekst); }

void PrintTweeKolommen(const std::string& tekst1, const std::string& tekst2, int kolom) {
  PrintRegel(LinksVeld(tekst1, kolom - 1) + tekst2);
}

// The third text starts at kolom2 + lengte2 - 1: with 29 and 15 that is column 43.
void PrintDrieKolommen(const std::string& tekst1, const std::string& tekst2, const std::string& tekst3,
                       int kolom2, int lengte2) {
  PrintRegel(LinksVeld(tekst1, kolom2 - 1) + LinksVeld(tekst2, lengte2 - 1) + tekst3);
}

void PrintTekstBedrag(const std::string& tekst, int kolom, std::int64_t bedrag) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + BedragVeld(bedrag));
}

void PrintTekstBedragNietNul(const std::string& tekst, int kolom, std::int64_t bedrag) {
  if (bedrag != 0) PrintTekstBedrag(tekst, kolom, bedrag);
}

// A nil amount bypasses BedragVeld, so neither ValSym nor NulBlanco affects it.
void PrintTekstBedragOfNihil(const std::string& tekst, int kolom, std::int64_t bedrag) {
  if (bedrag == 0)
    PrintRegel(LinksVeld(tekst, kolom - 1) + RechtsVeld(NihilTekst, GetalLengte));
  else
    PrintTekstBedrag(tekst, kolom, bedrag);
}

void PrintTekstTweeBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1, std::int64_t bedrag2) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + BedragVeld(bedrag1) + " " + BedragVeld(bedrag2));
}

// One amount other than nil is enough to print the line; the nil one beside it then follows
// NulBlanco.
void PrintTekstTweeBedragenNietNul(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                   std::int64_t bedrag2) {
  if (bedrag1 != 0 || bedrag2 != 0) PrintTekstTweeBedragen(tekst, kolom, bedrag1, bedrag2);
}

void PrintTekstDrieBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1, std::int64_t bedrag2,
                            std::int64_t bedrag3) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + BedragVeld(bedrag1) + " " + BedragVeld(bedrag2) + " " +
             BedragVeld(bedrag3));
}

void PrintBedragOpKolom(int kolom, std::int64_t bedrag) {
  PrintRegel(StrTypes::Spaties(kolom - 1) + BedragVeld(bedrag));
}

void PrintTekstGetal(const std::string& tekst, const std::string& getaltekst, int kolom) {
  PrintRegel(MaakTekstGetalRegel(tekst, getaltekst, kolom));
}

// Only the first number may widen to the left; the second is cut to GetalLengte and starts at
// kolom + 12 with the standard width.
void PrintTekstTweeGetallen(const std::string& tekst, const std::string& getaltekst1, int kolom,
                            const std::string& getaltekst2) {
  PrintRegel(MaakTekstGetalRegel(tekst, getaltekst1, kolom) + " " + GetalTekstVeld(getaltekst2, GetalLengte));
}

void PrintTekstDrieGetallen(const std::string& tekst, const std::string& getaltekst1, int kolom,
                            const std::string& getaltekst2, const std::string& getaltekst3) {
  PrintRegel(MaakTekstGetalRegel(tekst, getaltekst1, kolom) + " " + GetalTekstVeld(getaltekst2, GetalLengte) +
             " " + GetalTekstVeld(getaltekst3, GetalLengte));
}

// Passes false for nulBlanco, so a zero value is printed whatever the global NulBlanco says.
void PrintTekstWaarde(const std::string& tekst, int decimalen, int kolom, long double waarde) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + WaardeVeld(GetalLengte, decimalen, false, waarde));
}

void PrintTekstGemarkeerdBedrag(const std::string& tekst, int kolom, std::int64_t bedrag) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + GemarkeerdBedragVeld(bedrag));
}

void PrintTekstTweeGemarkeerdeBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                       std::int64_t bedrag2) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + GemarkeerdBedragVeld(bedrag1) + " " + GemarkeerdBedragVeld(bedrag2));
}

void PrintTekstDrieGemarkeerdeBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                       std::int64_t bedrag2, std::int64_t bedrag3) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + GemarkeerdBedragVeld(bedrag1) + " " + GemarkeerdBedragVeld(bedrag2) +
             " " + GemarkeerdBedragVeld(bedrag3));
}

// The first field ends GetalLengte columns after kolom1, and blanks fill the gap: for 29 and 43
// that is 3. kolom2 must therefore be at least kolom1 + GetalLengte.
void PrintTekstGemarkeerdeBedragenOpKolommen(const std::string& tekst, int kolom1, int kolom2,
                                             std::int64_t bedrag1, std::int64_t bedrag2) {
  PrintRegel(LinksVeld(tekst, kolom1 - 1) + GemarkeerdBedragVeld(bedrag1) +
             StrTypes::Spaties(kolom2 - kolom1 - GetalLengte) + GemarkeerdBedragVeld(bedrag2));
}

namespace {
std::string GemarkeerdBedragOfNihil(std::int64_t bedrag) {
  if (bedrag == 0) return Markeer(RechtsVeld(NihilTekst, GetalLengte));
  return GemarkeerdBedragVeld(bedrag);
}
}  // namespace

void PrintTekstGemarkeerdBedragOfNihil(const std::string& tekst, int kolom, std::int64_t bedrag) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + GemarkeerdBedragOfNihil(bedrag));
}

void PrintTekstTweeGemarkeerdeBedragenOfNihil(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                              std::int64_t bedrag2) {
  PrintRegel(LinksVeld(tekst, kolom - 1) + GemarkeerdBedragOfNihil(bedrag1) + " " +
             GemarkeerdBedragOfNihil(bedrag2));
}

void PrintTotaalStreep(int kolom, char teken) { PrintOpKolom(kolom, TotaalStreepVeld(teken, GetalLengte)); }
void PrintMaalStreep(int kolom) { PrintTotaalStreep(kolom, 'x'); }
void PrintPlusStreep(int kolom) { PrintTotaalStreep(kolom, '+'); }
void PrintMinStreep(int kolom) { PrintTotaalStreep(kolom, '-'); }

// Give the columns in ascending order, since the line is built from left to right; a column of 0
// is skipped along with its sign.
void PrintTotaalStrepen(int kolom1, int kolom2, int kolom3, int kolom4, char teken1, char teken2,
                        char teken3, char teken4) {
  const int kolommen[4] = {kolom1, kolom2, kolom3, kolom4};
  const char tekens[4] = {teken1, teken2, teken3, teken4};
  std::string regel;
  for (int i = 0; i < 4; ++i) {
    if (kolommen[i] == 0) continue;
    // Measured by visible length, because regel already holds markup codes. After a field at 43
    // the line is 53 wide, so column 55 needs one blank.
    regel += StrTypes::Spaties(kolommen[i] - 1 - ZichtbareLengte(regel));
    regel += TotaalStreepVeld(tekens[i], GetalLengte);
  }
  PrintRegel(regel);
}

void PrintPlusStrepen(int kolom1, int kolom2) { PrintTotaalStrepen(kolom1, kolom2, 0, 0, '+', '+', ' ', ' '); }
void PrintPlusStrepen3(int kolom1, int kolom2, int kolom3) {
  PrintTotaalStrepen(kolom1, kolom2, kolom3, 0, '+', '+', '+', ' ');
}
void PrintMinStrepen(int kolom1, int kolom2) { PrintTotaalStrepen(kolom1, kolom2, 0, 0, '-', '-', ' ', ' '); }

void PrintLijnOpKolom(int kolom) { PrintOpKolom(kolom, LijnTekenVeld()); }

// An empty text gives a single blank line and no heading codes.
void PrintKop(const std::string& tekst, int niveau) {
  if (tekst.empty()) {
    PrintLegeRegel();
    return;
  }
  PrintKleineWitregel();
  PrintKleineWitregel();
  PrintRegel(KopTekst(tekst, niveau));
  PrintKleineWitregel();
}

void PrintKop1(const std::string& tekst) {
  PrintLegeRegel();
  PrintKop(tekst, 1);
}

void PrintKop2(const std::string& tekst) {
  PrintLegeRegel();
  PrintKop(tekst, 2);
}

// Empties the page buffer before the blank lines, so these come after that step. The heading is
// built here rather than by KopTekst, because its alignment depends on a setting.
void PrintSubKop(const std::string& tekst) {
  LeegPaginaBuffer();
  PrintLegeRegel();
  PrintLegeRegel();
  const std::string t = SubKopInKapitaal == "j" ? StrTypes::Hoofdletters(tekst) : tekst;
  std::string prefix;
  // Right placement pads to RegelLengte as well as setting the alignment code: a heading of 17
  // characters gets 60 blanks before it.
  if (SubKopRechtsPlaatsen == "j")
    prefix = StrTypes::Spaties(RegelLengte - static_cast<int>(t.size())) + std::string(1, Opmaak::Rechts);
  else
    prefix = std::string(1, Opmaak::Links);
  PrintRegel(prefix + std::string{Opmaak::SubKop, Opmaak::VeldBegin} + t + kEind +
             std::string(1, Opmaak::Standaard));
}

// Repeats the initial values at the top by hand; a new global or a changed default must be entered
// in both places.
void HerstelRegelBewerkingen() {
  RegelLengte = 77;
  GetalLengte = 11;
  Kolom1 = 29;
  Kolom2 = 43;
  Kolom3 = 55;
  Kolom4 = 67;
  LijnTeken = '~';
  LijnChar = '-';
  ValSym = false;
  NulBlanco = false;
  const char standaard[6] = {'\x83', '\x80', '$', '\xA3', '\xA5', '\xA4'};
  for (int i = 0; i < 6; ++i) ValutaTekens[i] = standaard[i];
  NihilTekst = "NIHIL";
}
