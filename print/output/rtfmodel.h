#pragma once
// The rich-text documents of the program as a neutral model: what the
// program's own writer emits (page set-up, tab stops, character styles,
// shading, rules, page breaks, the page header with its page-number field)
// and nothing more. The reader fills it, the writer turns it back into rich
// text, the editor shows it. Texts are Windows-1252; a tab is '\t'.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/zylfouten.h"

// A rich-text file that cannot be read; the text says why (Dutch).
class ERtfFout : public EZylFouten {
 public:
  using EZylFouten::EZylFouten;
};

struct TRtfTekenOpmaak {
  int Font = 0;            // index in the font table (\fN)
  int HalvePunten = 24;    // \fsN
  bool Vet = false;        // \b
  bool Cursief = false;    // \i
  bool Onderstreept = false;       // \ul
  bool Doorgehaald = false;        // \strike
  bool DubbelDoorgehaald = false;  // \striked1 (shown single, written back)
  int Achtergrond = 0;     // colour index of \highlightN or \cbN; 0 none
  bool operator==(const TRtfTekenOpmaak&) const = default;
};

struct TRtfStuk {
  std::string Tekst;
  TRtfTekenOpmaak Opmaak;
  // The page-number field; Tekst holds the number last shown.
  bool PaginaVeld = false;
  bool operator==(const TRtfStuk&) const = default;
};

enum class TRtfTabSoort : std::uint8_t { Links, Rechts, Midden };

struct TRtfTab {
  int Positie = 0;  // twips from the left margin
  TRtfTabSoort Soort = TRtfTabSoort::Links;
  bool operator==(const TRtfTab&) const = default;
};

struct TRtfAlinea {
  std::vector<TRtfTab> Tabs;
  std::vector<TRtfStuk> Stukken;
  bool NieuwePagina = false;  // a page break before this paragraph
  int Rand = 0;               // a rule under the paragraph: 0 none, 1 thin, 2 thick
  bool operator==(const TRtfAlinea&) const = default;
};

struct TRtfKleur {
  int Rood = 0, Groen = 0, Blauw = 0;
  bool operator==(const TRtfKleur&) const = default;
};

struct TRtfDocument {
  std::vector<std::string> Fonts;   // by \fN; a gap holds ""
  std::vector<TRtfKleur> Kleuren;   // index 0 is the automatic colour
  int PapierBreedte = 11909;        // twips (A4)
  int PapierHoogte = 16834;
  int MargeLinks = 1800, MargeRechts = 1800, MargeBoven = 1440, MargeOnder = 1440;
  bool Liggend = false;
  std::vector<TRtfAlinea> Alineas;
  std::vector<TRtfAlinea> Kop;      // the page header
  bool operator==(const TRtfDocument&) const = default;
};
