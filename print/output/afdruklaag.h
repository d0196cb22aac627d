#pragma once
// The line-print layer. Documents are written line by line as on a
// fixed-pitch printer of about 77 columns; layout travels inside the line
// texts as control characters (fields, alignment, shading, font switches).
// Lines are kept in a page buffer of 100 lines so a block stays on one
// page, up to seven header lines repeat at the top of every page, and each
// document is one print job on the output target chosen by Doel.
//
// The layer's state is global: one print job at a time is laid out, on
// the user-interface thread. What a target draws with is its own: the PDF
// series (print/output/qt/pdfreeks.h) records each job's lines here and
// draws them on a thread of the job, so that the documents of a print run
// are drawn side by side.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "print/output/afdrukfout.h"
#include "print/output/uitvoerdoel.h"

// The markup characters.
namespace Opmaak {
inline constexpr char VeldBegin = 14;
inline constexpr char VeldEind = 15;
inline constexpr char Links = 2;
inline constexpr char Midden = 3;
inline constexpr char Rechts = 4;
inline constexpr char Lijn = 5;
inline constexpr char RasterAan = 16;
inline constexpr char RasterUit = 17;
inline constexpr char GrootVet = 1;
inline constexpr char Kop2 = 6;
inline constexpr char Kop1 = 29;
inline constexpr char SubKop = 30;
inline constexpr char PaginaKop = 31;
inline constexpr char Standaard = 28;
inline constexpr char CursiefAan = 20;
inline constexpr char CursiefUit = 21;
inline constexpr char OnderstreeptAan = 22;
inline constexpr char OnderstreeptUit = 23;
inline constexpr char VetAan = 24;
inline constexpr char VetUit = 25;
// What DataTekst puts for an underscore of record text: it prints as "_"
// and the preparation step does not turn it into a field break.
inline constexpr char DataUnderscore = 127;
}  // namespace Opmaak

inline constexpr int MaxHeapRegels = 100;
inline constexpr int MaxKopRegels = 7;

// Page buffer and header lines, counted from 1 (index 0 unused).
extern std::array<std::string, MaxHeapRegels + 1> HeapArray;
extern int AantalHeap;
extern std::array<std::string, MaxKopRegels + 1> KopArray;
extern int AantalKop;

extern std::uint8_t Doel;
// Output file of targets 4 and 5 (a path).
extern std::string Bestandsnaam;
extern bool AfdrukOpen;
extern int PaginaNummer;
extern int TotaalPaginas;
extern int AantalPaginas;
extern int ToonPagina;
extern int RegelsOpPagina;
extern int KleineWitregels;
extern bool KopNodig;
extern bool PaginaGevuld;
extern int MaxOpPaginaWaarde;
extern bool OutputOpen;
extern bool GeenUitvoer;
extern std::string Kantlijn;
extern int PaginaLengte;
extern int BovenRegels;
extern int OnderRegels;

// Set by the print settings.
extern int LinkerMarge;
extern bool PapierVanPrinter;  // use the printer's paper dimensions
// Set by the first return document; then the top and bottom margins of the
// settings apply.
extern bool AangifteDocument;
// Shading grey (255 none, 240, 224, 192) and the line under totals (0, 1,
// 2) for the canvas.
extern int GrijsNiveau;
extern int LijnOnderTotaal;
// "j" / "n": main-part headings in capitals / right-aligned.
extern std::string SubKopInKapitaal;
extern std::string SubKopRechtsPlaatsen;

// The six fonts of the layer.
struct TLettertype {
  std::string Naam = "Arial";
  int Grootte = 10;
  bool Vet = false;
  bool Cursief = false;
  bool Onderstreept = false;
};
extern TLettertype StandaardFont;
extern TLettertype GrootVetFont;
extern TLettertype Kop1Font;
extern TLettertype Kop2Font;
extern TLettertype SubKopFont;
extern TLettertype PaginaKopFont;

// Print jobs and pages.
// Runs the routine (argument 0) as one print job; true when the job ran
// and its output was made. A failing job shows why and returns false.
bool AfdrukTaak(const std::function<void(int)>& routine);
bool OpenAfdruk();
// Closes the job; true when the output was made.
bool SluitAfdruk();
void PrintBuffer();
void PrintBufferEnSluitPagina();
void NieuwePagina();
void LeegPaginaBuffer();
void WisKopRegels();
// Raises EAfdrukFout for an eighth line.
void VoegKopRegelToe(const std::string& tekst);
void ZetPaginaNummer(int nummer);
// Raises EAfdrukFout when no output is open.
int MaxopPagina();
int VrijeRegels();

// Lines.
void PrintRegel(const std::string& tekst);
void PrintLegeRegel();
void PrintKleineWitregel();

// The preparation of a text piece (fields, underscores, styles out of
// fields).
std::string BereidRegelVoor(const std::string& tekst);
// The first "###" replaced by the number right-aligned in 3 characters.
std::string VulPaginaNummerIn(const std::string& tekst, int nummer);
// Record text made safe for a line: control characters become blanks and
// "_" prints as an underscore instead of breaking the field.
std::string DataTekst(const std::string& tekst);
// The line interpreter: hands one line to the current target. kopRegel:
// a line of the rich-text header group ("###" becomes the page field).
void VerwerkRegel(const std::string& regel, bool kopRegel = false);

// Called after every line sent while a job is open (the window side lets
// the user interface breathe); none in tests.
void ZetBerichtenVerwerker(std::function<void()> verwerker);

// Back to the start-up state (tests).
void HerstelAfdrukLaag();
