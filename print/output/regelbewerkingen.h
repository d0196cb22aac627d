#pragma once
// The line operations every document uses: texts left-aligned up to a
// column, amounts right-aligned in fields of 11 columns with thousands
// points, an optional currency sign in the field's first column, "NIHIL"
// for nil amounts, shaded amount fields, total lines and headings. Each
// builds a line in the layer's markup and hands it to PrintRegel.
#include <cstdint>
#include <string>

// Start-up values; the print settings change the currency, zero and line
// values when they are applied.
extern int RegelLengte;  // 77
extern int GetalLengte;  // 11
extern int Kolom1, Kolom2, Kolom3, Kolom4;  // 29, 43, 55, 67
extern char LijnTeken;   // '~'
extern char LijnChar;    // '-', ' ' or '='
extern bool ValSym;
extern bool NulBlanco;
// Guilder, euro, dollar, pound, yen, other; the euro sign is the one the
// amount fields print.
extern char ValutaTekens[6];
// What a nil amount prints: "NIHIL", or "0".
extern std::string NihilTekst;

// Fields.
std::string LinksVeld(const std::string& tekst, int lengte);
std::string RechtsVeld(const std::string& tekst, int lengte);
std::string GetalTekstVeld(const std::string& tekst, int lengte);
std::string LijnVeld(char teken, int lengte);
std::string LijnTekenVeld();
std::string LijnRegel();
std::string BedragVeld(std::int64_t bedrag);
std::string BedragVeldLengte(int lengte, std::int64_t bedrag);
std::string BedragTekst(std::int64_t bedrag);
std::string WaardeVeld(int lengte, int decimalen, bool nulBlanco, long double waarde);
std::string Markeer(const std::string& tekst);
std::string GemarkeerdBedragVeld(std::int64_t bedrag);
std::string GemarkeerdVeld(const std::string& tekst, int lengte);
std::string GemarkeerdJaNee(bool ja);
std::string JaNeeTekst(bool ja);
std::string TotaalStreepVeld(char teken, int lengte);
std::string KopTekst(const std::string& tekst, int niveau);
std::string MaakTekstGetalRegel(const std::string& tekst, const std::string& getaltekst, int kolom);
// The number of characters that take a column (code 32 and up).
int ZichtbareLengte(const std::string& tekst);

// Lines.
void PrintOpKolom(int kolom, const std::string& tekst);
void PrintTweeKolommen(const std::string& tekst1, const std::string& tekst2, int kolom);
void PrintDrieKolommen(const std::string& tekst1, const std::string& tekst2, const std::string& tekst3,
                       int kolom2, int lengte2);
void PrintTekstBedrag(const std::string& tekst, int kolom, std::int64_t bedrag);
void PrintTekstBedragNietNul(const std::string& tekst, int kolom, std::int64_t bedrag);
void PrintTekstBedragOfNihil(const std::string& tekst, int kolom, std::int64_t bedrag);
void PrintTekstTweeBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1, std::int64_t bedrag2);
void PrintTekstTweeBedragenNietNul(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                   std::int64_t bedrag2);
void PrintTekstDrieBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1, std::int64_t bedrag2,
                            std::int64_t bedrag3);
void PrintBedragOpKolom(int kolom, std::int64_t bedrag);
void PrintTekstGetal(const std::string& tekst, const std::string& getaltekst, int kolom);
void PrintTekstTweeGetallen(const std::string& tekst, const std::string& getaltekst1, int kolom,
                            const std::string& getaltekst2);
void PrintTekstDrieGetallen(const std::string& tekst, const std::string& getaltekst1, int kolom,
                            const std::string& getaltekst2, const std::string& getaltekst3);
void PrintTekstWaarde(const std::string& tekst, int decimalen, int kolom, long double waarde);
void PrintTekstGemarkeerdBedrag(const std::string& tekst, int kolom, std::int64_t bedrag);
void PrintTekstTweeGemarkeerdeBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                       std::int64_t bedrag2);
void PrintTekstDrieGemarkeerdeBedragen(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                       std::int64_t bedrag2, std::int64_t bedrag3);
void PrintTekstGemarkeerdeBedragenOpKolommen(const std::string& tekst, int kolom1, int kolom2,
                                             std::int64_t bedrag1, std::int64_t bedrag2);
void PrintTekstGemarkeerdBedragOfNihil(const std::string& tekst, int kolom, std::int64_t bedrag);
void PrintTekstTweeGemarkeerdeBedragenOfNihil(const std::string& tekst, int kolom, std::int64_t bedrag1,
                                              std::int64_t bedrag2);
void PrintTotaalStreep(int kolom, char teken);
void PrintMaalStreep(int kolom);
void PrintPlusStreep(int kolom);
void PrintMinStreep(int kolom);
void PrintTotaalStrepen(int kolom1, int kolom2, int kolom3, int kolom4, char teken1, char teken2,
                        char teken3, char teken4);
void PrintPlusStrepen(int kolom1, int kolom2);
void PrintPlusStrepen3(int kolom1, int kolom2, int kolom3);
void PrintMinStrepen(int kolom1, int kolom2);
void PrintLijnOpKolom(int kolom);
void PrintKop(const std::string& tekst, int niveau);
void PrintKop1(const std::string& tekst);
void PrintKop2(const std::string& tekst);
void PrintSubKop(const std::string& tekst);

// Start-up values again (tests).
void HerstelRegelBewerkingen();
