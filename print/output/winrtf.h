#pragma once
// The rich-text writer behind the line-print layer: every line becomes one
// paragraph whose text fields stand at tab stops on their character columns
// (one column = the width of a digit of the standard font on the printer,
// in twips). Shaded fields become highlighted runs, rules struck tab runs,
// and the page-header lines the document's header group with a page-number
// field. Cell texts are data: they are escaped, and what a cell is (text,
// rule, dash run, page number) is decided when it is added, never by
// looking for markup in the text afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "print/output/printerinstellingen.h"

enum class TCelSoort : std::uint8_t {
  Tekst,         // a positioned text piece
  Code,          // a font or style switch
  Lijn,          // a single rule over the line ("-" run of 43)
  DubbeleLijn,   // a double rule ("=" run of 25 in a line field)
  Streepjes,     // a run of dashes in a line field
  PaginaNummer,  // a header field holding the page-number field
};

struct TTabInfo {
  bool Leeg = true;
  bool IsCode = false;
  TCelSoort Soort = TCelSoort::Tekst;
  bool Onderstreept = false;  // Streepjes: drawn as a double strike
  std::string Tekst;          // the field's text as printed (not escaped)
  int Positie = 0;
  int Begin = 0;
  int Eind = 0;
  std::uint8_t Uitlijning = 0;  // 0 left, 1 right, 2 centred, 3 left where it stands
  bool Gemarkeerd = false;
  std::string Rtf;
  std::string Tabs;
};

// The page-number field put where "###" stands in a header line.
extern const char* const RtfPaginaVeld;

// RTF escaping of Windows-1252 text: '\' '{' '}' escaped, bytes from 0x80
// as \'hh, control characters as blanks.
std::string RtfTekst(const std::string& tekst);

class TWinRtf {
 public:
  static constexpr int MaxCellen = 65;

  TWinRtf();

  bool NieuweAlinea = true;
  std::ostream* Uitvoer = nullptr;
  TPrinterInstellingen Instellingen;
  std::array<TTabInfo, MaxCellen> Cellen;
  int AantalCellen = 0;

  // The four units measured when an output opens (twips).
  int TwipsPerKolom = 120;
  int TwipsPerRegel = 230;
  int LinkerOffset = 330;
  int BovenOffset = 220;
  // The selected printer is set to landscape.
  bool Liggend = false;

  void ZetInstellingen(const TPrinterInstellingen& instellingen) { Instellingen = instellingen; }
  // Writes the four header lines; false when anything fails. aantalKop and
  // bovenRegels give the top margin.
  bool StartDocument(std::ostream& tekstbestand, int aantalKop, int bovenRegels);
  // One line plus CR LF; raises EAfdrukFout when the file cannot be written.
  void SchrijfRtf(const std::string& tekst);
  void WisRegel();
  // Columns are line columns from 1, margin blanks included. uitlijning:
  // 0 left, 1 right, 2 centred, 3 line field. Raises EAfdrukFout for a
  // 66th cell.
  void VoegTekstToe(const std::string& tekst, bool gemarkeerd, std::uint8_t uitlijning,
                    int eindkolom, int beginkolom);
  // A header field that holds "###": right-aligned at its end column, the
  // first "###" replaced by the page-number field.
  void VoegPaginaVeldToe(const std::string& tekst, bool gemarkeerd, int eindkolom, int beginkolom);
  void VoegCodeToe(char code);
  void SchrijfTabRegel();
  void KleineWitregel();
  void NieuwePagina();
  // The page-header group; each line goes through verwerk (the layer's
  // line interpreter, with the header flag on).
  void SchrijfKoptekst(const std::string* kopregels, int aantal, int bovenRegels,
                       const std::function<void(const std::string&, bool)>& verwerk);
  void SluitDocument();

  std::string GrootteCode(int halvePunten) const;
  int LinkerMargeTwips() const;

 private:
  TTabInfo& nieuweCel();
  std::string x(int kolom) const { return std::to_string(kolom * TwipsPerKolom); }
};

// The one writer of the run.
TWinRtf& WinRtf();
