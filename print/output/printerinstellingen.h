#pragma once
// The print settings: one record that governs the look of every printed
// document (font, heading styles, margins, currency signs, rules, shading,
// the nil text), its settings file "Boedix2021.prs" (section "Printer") in
// the storage area for print settings, and the step that applies it to the
// line-print layer and the rich-text writer.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/boundedwait.h"

class TIniFile;

// Texts are Windows-1252; integers are 32-bit; Booleans are integers
// (0 off, anything else on), as the file keeps them.
struct TPrinterInstellingen {
  std::string HetFont = "Arial";  // at most 40 characters
  std::string RKopIB;              // at most 40
  std::string RKopVB;              // at most 40
  std::int32_t Wysiwyg = 1;
  std::int32_t Nihilprint = 1;
  char EuroSymbool = '\x80';
  char GuldenSymbool = '\x83';
  std::int32_t RasterZ = 2;
  std::int32_t LinkerM = 8;
  std::int32_t BovenM = 4;
  std::int32_t OnderM = 4;
  std::int32_t StandaardGr = 10;
  std::int32_t Kop1Gr = 10;
  std::int32_t Kop2Gr = 10;
  std::int32_t SubKopGr = 12;
  std::int32_t PaginaKopGr = 10;
  std::int32_t LijnSoort = 1;
  std::int32_t LijnOnderGetal = 1;
  std::int32_t Kop1Vet = 1, Kop2Vet = 1, SubKopVet = 1, PaginaKopVet = 0;
  std::int32_t Kop1Cursief = 0, Kop2Cursief = 0, SubKopCursief = 1, PaginaKopCursief = 1;
  std::int32_t Kop1Onderstreept = 0, Kop2Onderstreept = 1, SubKopOnderstreept = 0,
               PaginaKopOnderstreept = 0;
  std::int32_t SubKopRechts = 1;
  std::int32_t SubKopKapitaal = 0;
  std::int32_t ValSymAfdruk = 2;
  std::int32_t NulAfdruk = 1;
  std::int32_t KantNaamErboven = 1;
};

// The groups of the settings dialog. A hidden group is not shown and its
// keys are not written.
enum class TInstellingGroep : int {
  Lettertype,
  LinkerMarge,
  BovenMarge,
  OnderMarge,
  Valuta,
  NulBedragen,
  KantoorNaam,
  NihilTekst,
  Raster,
  Lijnen,
  LijnenOnderTotalen,
  KopTeksten,
  StandaardGrootte,
  Kop1,
  Kop2,
  SubKop,
  PaginaKop,
  Aantal
};

// The record of the run.
extern TPrinterInstellingen PrinterInstellingen;
// The default right-hand header text ("Toelichting inkomen 2020"); the
// file's value replaces it when the file is read.
extern std::string defRKopIB;
// The settings file's name and folder (the folder ends in '/'; the name
// starts as "printer.prs" until the start-up sets the program's name).
extern std::string PrinterBestandsnaam;
extern std::string PrinterMap;

bool ToonGroep(TInstellingGroep groep);
void ZetToonGroep(TInstellingGroep groep, bool tonen);
// Every group shown again (tests; the run never turns a flag back on).
void ToonAlleGroepen();

// The built-in defaults; defRKopIB rebuilt, RKopIB := defRKopIB, RKopVB ''.
void ZetStandaardPrinterInstellingen();
// Reads every key of section "Printer" (built-in default when missing).
void LeesPrinterIni(TIniFile& ini);
// A font this machine lacks is used and shown as another: the settings
// take the stand-in, and the file keeps its own font, written only once the
// user chose a font (LettertypeGekozen, or another font set). A read of a
// settings file ends the stand-in.
void ZetLettertypeInvulling(const std::string& invulling);
void LettertypeGekozen();
// The settings hold a stand-in for the file's font.
bool LettertypeIsInvulling();
// The text of each key of the shown groups, as the file holds it (the
// file's font where the settings hold its stand-in).
using TPrinterSleutels = std::map<std::string, std::string>;
TPrinterSleutels PrinterSleutels();
// A setting this program wrote over a value a colleague (or another
// program) had set in the file since this program read it: the setting's
// name in the dialog's words and the value it replaced.
struct TVervangenInstelling {
  std::string Instelling;
  std::string Waarde;
};
// Writes the keys in their fixed order, each group only when shown; with
// alsGelezen only the keys whose text differs from it (the settings as
// read from that file), so that what another program changed in the file
// since stays. A key written so that the file held otherwise than read is
// one of the settings it gives back.
std::vector<TVervangenInstelling> SchrijfPrinterIni(TIniFile& ini, TTermijn& termijn,
                                                   const TPrinterSleutels* alsGelezen = nullptr);
// Reads PrinterMap + PrinterBestandsnaam, or the defaults when it is absent
// (a read all the same: a later save writes what was set otherwise since).
// Raises EAfdrukInstellingFout when the file cannot be read, or its bytes
// are no settings file's (GeenInstellingenTekst).
void LeesPrinterBestand();
// Checks the folder (EnsureDir) and writes the file: the file this
// program last read (its defaults, where none lay there) or wrote gets only
// the keys set otherwise since, on the file as it is at the write (the
// print settings may be the office's: a colleague's change of another
// setting stays, also in a file a colleague made since); a file this save
// makes, and one this program did not read (another area), every key. In a
// folder the office shares (platform::officeShare) the file is the
// office's: it is written whoever of the office made it, keeping its
// rights and group; elsewhere another user's file under the name is
// refused. Raises EAfdrukInstellingFout with the check's text when the
// folder is unusable. Gives back the settings whose colleague's value it
// replaced. alleSleutels: every key, as the user chose to overwrite the
// file with the settings as they are.
std::vector<TVervangenInstelling> SchrijfPrinterBestand(TTermijn& termijn, bool alleSleutels = false);
// The one box's text for those settings ('' for none): the file, and each
// setting with the value replaced.
std::string VervangenMelding(const std::vector<TVervangenInstelling>& vervangen);
// LeesPrinterBestand; a failure is shown as "Fout bij inlezen
// afdrukinstellingen:" and the reason, the values read so far kept, and
// gives false.
bool WinPrinterLees();
// SchrijfPrinterBestand, and the box of the settings whose colleague's
// value it replaced; false on a failure, whose text ("Fout bij opslag
// afdrukinstellingen:" and the reason) goes to *waarom, or without it is
// reported through FoutMelding.
bool WinPrinterSchrijf(TTermijn& termijn, std::string* waarom = nullptr);

// The start-up's storage area for print settings: the folder of the key
// "Afdrukinstellingen", else that of "Dir_Kantoor"; when that is no usable
// folder, the default data folder + "Afdrukinstellingen". The file name
// becomes the program name + ".prs". Both folder values come from the
// user's settings (ReadDirectory); standaardDataMap ends in '/'.
void ZetOpslagPrinter(const std::string& afdrukinstellingenMap, const std::string& kantoorMap,
                      const std::string& standaardDataMap,
                      const std::string& programmaNaam = "Boedix2021");

// Applies the record to the line-print layer and the rich-text writer.
void PasPrinterInstellingenToe();
