/*
 * Builds a rich-text print file line by line on a stream. StartDocument must come first, since it
 * sets the stream and opens the outer group that SluitDocument closes. For each line the caller
 * adds cells with text, a page number or a style code, and SchrijfTabRegel then turns them into
 * tab stops and text, so that columns hold in a proportional font. Writing a line does not empty
 * the cells; WisRegel does that and has to run before the next line is filled.
 */
#include "print/output/winrtf.h"

#include <cstdlib>
#include <string_view>

#include "foundation/strtypes.h"
#include "platform/beep.h"
#include "print/output/afdrukfout.h"

// The 1 is only the result stored in the file; a word processor replaces it with the real number
// when it updates the field.
const char* const RtfPaginaVeld =
    "{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}";

namespace {

// True for a run of at least this length; a longer one contains it.
bool BevatRun(const std::string& tekst, char teken, int lengte) {
  return tekst.find(std::string(static_cast<std::size_t>(lengte), teken)) != std::string::npos;
}

}  // namespace

// Escapes the three characters with a meaning in rich text, writes codes from 0x80 up as hex (0xE9
// becomes \'e9) and turns control characters, tabs included, into blanks. The unsigned copy keeps
// the index into the hex digits from going negative.
std::string RtfTekst(const std::string& tekst) {
  static const char* const hex = "0123456789abcdef";
  std::string r;
  r.reserve(tekst.size() + 8);
  for (char c : tekst) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      r += '\\';
      r += c;
    } else if (b >= 0x80) {
      r += "\\'";
      r += hex[b >> 4];
      r += hex[b & 15];
    } else if (b < 32 || b == 127) {
      r += ' ';
    } else {
      r += c;
    }
  }
  return r;
}

TWinRtf::TWinRtf() { WisRegel(); }

// One shared writer, made at the first call, so its cells and stream carry over between callers.
TWinRtf& WinRtf() {
  static TWinRtf writer;
  return writer;
}

std::string TWinRtf::GrootteCode(int halvePunten) const {
  // 0 asks for the standard size. Rich text counts in half points, so 10 points gives \fs20.
  if (halvePunten == 0) halvePunten = 2 * Instellingen.StandaardGr;
  return "\\fs" + std::to_string(halvePunten);
}

int TWinRtf::LinkerMargeTwips() const { return Instellingen.LinkerM * TwipsPerKolom + LinkerOffset; }

// Sets the stream and writes the tables and page set-up. Any exception on the way becomes false,
// so the caller has to look at the result.
bool TWinRtf::StartDocument(std::ostream& tekstbestand, int aantalKop, int bovenRegels) {
  // Only the address is kept: the stream must outlive the writing of the document.
  Uitvoer = &tekstbestand;
  NieuweAlinea = true;
  try {
    SchrijfRtf("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\ " + RtfTekst(Instellingen.HetFont) +
               ";}{\\f1\\fswiss MS Sans Serif;}");
    SchrijfRtf("{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}}");
    SchrijfRtf(
        "{\\colortbl;\\red0\\green0\\blue0;\\red240\\green240\\blue240;\\red224\\green224\\blue224;"
        "\\red192\\green192\\blue192;}");
    const int links = LinkerMargeTwips();
    const int rechts = links > 1800 ? 1800 : links;
    // The top margin leaves room for the header lines, which are printed inside it.
    const int boven = (aantalKop + bovenRegels) * TwipsPerRegel + BovenOffset;
    std::string papier = Liggend ? "\\paperw16834\\paperh11909\\landscape" : "\\paperw11909\\paperh16834";
    SchrijfRtf(papier + "\\margl" + std::to_string(links) + "\\margr" + std::to_string(rechts) +
               "\\margt" + std::to_string(boven) + "\\margb" + std::to_string(BovenOffset) +
               "\\deflang1033\\pard\\plain\\f0" + GrootteCode(0));
    return true;
  } catch (...) {
    return false;
  }
}

void TWinRtf::SchrijfRtf(const std::string& tekst) {
  if (!Uitvoer) throw EAfdrukFout("Er is geen rtf-bestand geopend");
  *Uitvoer << tekst << "\r\n";
  // Tested after every piece, so a failed write stops the output at once.
  if (!*Uitvoer) throw EAfdrukFout("Fout bij schrijven naar het rtf-bestand");
}

void TWinRtf::WisRegel() {
  for (TTabInfo& c : Cellen) c = TTabInfo{};
  AantalCellen = 0;
}

// Hands out the next slot without counting it. The caller raises AantalCellen after filling the
// slot, so a cell that fails halfway does not become part of the line.
TTabInfo& TWinRtf::nieuweCel() {
  if (AantalCellen >= MaxCellen)
    throw EAfdrukFout("Te veel velden op een regel (meer dan " + std::to_string(MaxCellen) + ")");
  TTabInfo& c = Cellen[static_cast<std::size_t>(AantalCellen)];
  c = TTabInfo{};
  return c;
}

// Adds one field and decides from its text whether it is a drawn line. In uitlijning 0 is left, 1
// right, 2 centred and 3 a line field; this is not the order of TUitlijning.
void TWinRtf::VoegTekstToe(const std::string& tekst, bool gemarkeerd, std::uint8_t uitlijning,
                           int eindkolom, int beginkolom) {
  TTabInfo& cel = nieuweCel();
  // Columns come in counted from 1 with the margin included and are kept from 0 at the margin:
  // with LinkerM 5, column 6 becomes 0.
  beginkolom -= Instellingen.LinkerM + 1;
  eindkolom -= Instellingen.LinkerM + 1;
  if (Instellingen.RasterZ == 0) gemarkeerd = false;
  std::string t = StrTypes::Trim(tekst);
  if (t.empty()) {
    // A blank field stays only if it is shaded and wider than 8 characters, as a grey bar; other
    // blank ones are skipped when the line is written.
    if (gemarkeerd && tekst.size() > 8) {
      cel.Leeg = false;
      t = tekst;
    } else {
      cel.Leeg = true;
    }
  } else {
    cel.Leeg = false;
    if (BevatRun(t, '-', 43)) {
      cel.Soort = TCelSoort::Lijn;
      // The codes for a full line bring their own \par, so SchrijfTabRegel must not add another.
      NieuweAlinea = false;
    } else if (uitlijning == 3) {
      if (t.find("---") != std::string::npos) {
        cel.Soort = TCelSoort::Streepjes;
      } else if (t.find("~~") != std::string::npos) {
        if (Instellingen.LijnOnderGetal == 0) {
          // The text goes but the cell stays and still takes its tab stop.
          t.clear();
        } else {
          cel.Soort = TCelSoort::Streepjes;
          cel.Onderstreept = Instellingen.LijnOnderGetal == 1;
        }
      } else if (BevatRun(t, '=', 25)) {
        cel.Soort = TCelSoort::DubbeleLijn;
        NieuweAlinea = false;
      }
    }
  }
  if (uitlijning == 3) uitlijning = 1;
  // From here on 3 means text at the margin, which needs no tab. The order of these two tests
  // matters: the other way round, margin text would be turned into right-aligned text.
  if (uitlijning == 0 && beginkolom == 0) uitlijning = 3;
  cel.Tekst = t;
  cel.Uitlijning = uitlijning;
  cel.Gemarkeerd = gemarkeerd;
  cel.Begin = beginkolom;
  cel.Eind = eindkolom;
  // The tab stop goes where the text is anchored: a centred field from 10 to 20 gets it at 15.
  switch (uitlijning) {
    case 1: cel.Positie = eindkolom; break;
    case 2: cel.Positie = (beginkolom + eindkolom) / 2; break;
    default: cel.Positie = beginkolom; break;
  }
  ++AantalCellen;
}

// Like VoegTekstToe, but always right-aligned and without looking for lines. The "###" stays in
// the text until SchrijfTabRegel puts the field in its place.
void TWinRtf::VoegPaginaVeldToe(const std::string& tekst, bool gemarkeerd, int eindkolom,
                                int beginkolom) {
  TTabInfo& cel = nieuweCel();
  beginkolom -= Instellingen.LinkerM + 1;
  eindkolom -= Instellingen.LinkerM + 1;
  if (Instellingen.RasterZ == 0) gemarkeerd = false;
  cel.Leeg = false;
  cel.Soort = TCelSoort::PaginaNummer;
  cel.Tekst = StrTypes::Trim(tekst);
  cel.Uitlijning = 1;
  cel.Gemarkeerd = gemarkeerd;
  cel.Begin = beginkolom;
  cel.Eind = eindkolom;
  cel.Positie = eindkolom;
  ++AantalCellen;
}

// A style switch takes a cell but has no column; SchrijfTabRegel hands its codes to a text cell
// after it.
void TWinRtf::VoegCodeToe(char code) {
  TTabInfo& cel = nieuweCel();
  cel.IsCode = true;
  cel.Leeg = false;
  cel.Soort = TCelSoort::Code;
  const TPrinterInstellingen& p = Instellingen;
  auto stijl = [](int grootte, int vet, int cursief, int onderstreept) {
    std::string r = "\\fs" + std::to_string(grootte * 2);
    if (vet) r += "\\b";
    if (cursief) r += "\\i";
    if (onderstreept) r += "\\ul";
    return r + " ";
  };
  switch (static_cast<unsigned char>(code)) {
    case 1: cel.Rtf = "\\fs" + std::to_string((p.SubKopGr + 2) * 2) + "\\b "; break;
    case 6: cel.Rtf = stijl(p.Kop2Gr, p.Kop2Vet, p.Kop2Cursief, p.Kop2Onderstreept); break;
    case 20: cel.Rtf = "\\i "; break;
    case 21: cel.Rtf = "\\i0 "; break;
    case 24: cel.Rtf = "\\b "; break;
    case 25: cel.Rtf = "\\b0 "; break;
    case 28: cel.Rtf = GrootteCode(0) + " "; break;
    case 29: cel.Rtf = stijl(p.Kop1Gr, p.Kop1Vet, p.Kop1Cursief, p.Kop1Onderstreept); break;
    case 30: cel.Rtf = stijl(p.SubKopGr, p.SubKopVet, p.SubKopCursief, p.SubKopOnderstreept); break;
    case 31:
      cel.Rtf = stijl(p.PaginaKopGr, p.PaginaKopVet, p.PaginaKopCursief, p.PaginaKopOnderstreept);
      break;
    // An unknown code beeps and still takes a cell, with empty codes.
    default:
      cel.Rtf.clear();
      platform::beeper().beep();
      break;
  }
  ++AantalCellen;
}

// Builds two strings side by side, the tab stops and the text with its tabs, because the stops
// have to stand before the text in the paragraph. The number and order of the \tab codes must
// match the stops, or the fields after a mismatch shift to the wrong column.
void TWinRtf::SchrijfTabRegel() {
  // Picks the colour for shading: 1, 2 and 3 give entries 2, 3 and 4, and anything larger stays at
  // 4. The sign is ignored. With 0 the cells have already lost their mark.
  const int n = std::abs(Instellingen.RasterZ) > 3 ? 4 : std::abs(Instellingen.RasterZ) + 1;
  const std::string rasterOpen = "{\\highlight" + std::to_string(n) + "\\cb" + std::to_string(n) + " ";
  const std::string rasterDicht = "\\cb0}";
  auto H = [&](const std::string& s) { return rasterOpen + s + rasterDicht; };

  int kolom = 0;
  std::string C;
  std::string tabs, rtf;
  for (int i = 0; i < AantalCellen; ++i) {
    TTabInfo& cel = Cellen[static_cast<std::size_t>(i)];
    if (cel.IsCode) {
      C = cel.Rtf;
      continue;
    }
    if (cel.Leeg) continue;
    if (cel.Soort == TCelSoort::Lijn) {
      cel.Tabs = "\\tqr\\tx" + x(cel.Positie);
      // The line is a struck-through tab that runs to the right stop, so its length does not
      // depend on the font.
      cel.Rtf = "\\strike \\tab \\strike0 \\par";
    } else if (cel.Soort == TCelSoort::DubbeleLijn) {
      cel.Tabs = "\\tqr\\tx" + x(cel.Positie);
      cel.Rtf = "\\striked1 \\tab \\striked0 \\par";
    } else {
      const int lengte = static_cast<int>(cel.Tekst.size());
      std::string T = cel.Soort == TCelSoort::PaginaNummer ? std::string() : RtfTekst(cel.Tekst);
      if (cel.Soort == TCelSoort::Streepjes) {
        std::string streepjes;
        for (int k = 0; k < lengte; ++k) streepjes += "\\endash";
        T = cel.Onderstreept ? "{\\ul\\f3" + GrootteCode(0) + " " + streepjes + "  \\f3\\ulnone}"
                             : "{\\f3" + GrootteCode(0) + " " + streepjes + "}";
      }
      if (cel.Soort == TCelSoort::PaginaNummer) {
        const std::size_t p = cel.Tekst.find("###");
        if (p == std::string::npos) {
          T = RtfTekst(cel.Tekst);
        } else {
          // Only the first "###" becomes the field; the text on both sides is escaped separately,
          // because the field's own braces must stay as they are.
          T = RtfTekst(cel.Tekst.substr(0, p)) + RtfPaginaVeld + RtfTekst(cel.Tekst.substr(p + 3));
        }
      }
      // A left field keeps its own tab stop even where it starts in the
      // column the text before it ends in: on paper it stands at its
      // column, and without the tab the editor, and any word processor,
      // would show the two fields as one word.
      bool verbreed = false;
      if (cel.Gemarkeerd && (cel.Uitlijning != 3 || lengte > 2)) {
        const bool blanco = StrTypes::Trim(cel.Tekst).empty();
        // The text is shorter than its field, so the shading needs an extra tab up to the end
        // column. A field from 10 to 30 with 5 characters has 20 > 5 and gets a right stop at 30.
        if (cel.Eind - cel.Positie > lengte) {
          verbreed = true;
        } else if (cel.Eind - cel.Positie == lengte && blanco) {
          --cel.Eind;
          verbreed = true;
        }
      }
      switch (cel.Uitlijning) {
        case 0:
          if (!cel.Gemarkeerd) {
            cel.Tabs = "\\tx" + x(cel.Positie);
            cel.Rtf = "\\tab " + C + T;
          } else if (verbreed) {
            cel.Tabs = "\\tx" + x(cel.Positie) + "\\tqr\\tx" + x(cel.Eind);
            cel.Rtf = "\\tab " + C + H(T + "\\tab");
          } else {
            cel.Tabs = "\\tx" + x(cel.Positie);
            cel.Rtf = "\\tab " + C + H(T);
          }
          break;
        case 1:
          if (!cel.Gemarkeerd) {
            if (cel.Positie > 1) {
              // The dashes are not written as text here: a struck-through tab from the begin to
              // the end column draws the line at full width.
              if (cel.Soort == TCelSoort::Streepjes) {
                cel.Tabs = "\\tx" + x(cel.Begin) + "\\tqr\\tx" + x(cel.Positie);
                cel.Rtf = cel.Onderstreept ? "\\tab \\striked1 \\tab \\striked0"
                                           : "\\tab \\strike \\tab \\strike0";
              } else {
                cel.Tabs = "\\tqr\\tx" + x(cel.Positie);
                cel.Rtf = "\\tab " + C + T;
              }
            } else {
              cel.Tabs.clear();
              cel.Rtf = T;
            }
          } else if (kolom >= cel.Begin) {
            cel.Tabs = "\\tqr\\tx" + x(cel.Positie);
            cel.Rtf = H("\\tab " + C + T);
          } else {
            cel.Tabs = "\\tx" + x(cel.Begin) + "\\tqr\\tx" + x(cel.Positie);
            cel.Rtf = "\\tab " + C + H("\\tab " + T);
          }
          break;
        case 2:
          cel.Tabs = "\\tqc\\tx" + x(cel.Positie);
          cel.Rtf = "\\tab " + C + T;
          break;
        default:
          if (!cel.Gemarkeerd) {
            cel.Tabs.clear();
            cel.Rtf = C + T;
          } else if (verbreed) {
            cel.Tabs = "\\tqr\\tx" + x(cel.Eind);
            cel.Rtf = C + H(T + "\\tab");
          } else {
            cel.Tabs.clear();
            cel.Rtf = C + H(T);
          }
          break;
      }
      C.clear();
      // An estimate in characters, counted from the begin column even for right-aligned text.
      kolom = cel.Begin + lengte;
    }
    tabs += cel.Tabs;
    rtf += cel.Rtf;
  }
  // The blank ends the last code: without it, a stop at 1440 followed by the text 12 would read as
  // \tx144012.
  if (!tabs.empty()) tabs += ' ';
  if (NieuweAlinea) {
    SchrijfRtf("{" + GrootteCode(0) + " " + tabs + rtf + "\\par}");
  } else {
    SchrijfRtf("{" + tabs + rtf + "}");
    // The exception holds for one line; the next one gets its size and \par again.
    NieuweAlinea = true;
  }
}

void TWinRtf::KleineWitregel() {
  // Two thirds of the size number, written as half points: at 10 points 20 / 3 gives \fs6, so 3
  // points high. The standard size is put back afterwards.
  SchrijfRtf(GrootteCode((2 * Instellingen.StandaardGr) / 3) + "  \\par" + GrootteCode(0));
}

void TWinRtf::NieuwePagina() { SchrijfRtf("\\page"); }

// Opens the header group, lets verwerk handle the blank lines and then the header lines, and
// closes the group. What verwerk writes through this object in between lands in the header, so it
// must leave its own braces balanced.
void TWinRtf::SchrijfKoptekst(const std::string* kopregels, int aantal, int bovenRegels,
                              const std::function<void(const std::string&, bool)>& verwerk) {
  const TPrinterInstellingen& p = Instellingen;
  std::string kop = "{\\header\\f0\\fs" + std::to_string(2 * p.PaginaKopGr);
  if (p.PaginaKopVet) kop += "\\b";
  if (p.PaginaKopCursief) kop += "\\i";
  if (p.PaginaKopOnderstreept) kop += "\\ul";
  SchrijfRtf(kop + " ");
  // At least one blank line is written, even when bovenRegels is 0 or negative.
  const int leeg = bovenRegels < 1 ? 1 : bovenRegels;
  for (int i = 0; i < leeg; ++i) verwerk(std::string(), true);
  for (int i = 0; i < aantal; ++i) verwerk(kopregels[i], true);
  SchrijfRtf("}");
}

// Writes the brace that matches the one from StartDocument. The stream is neither closed nor let
// go here.
void TWinRtf::SluitDocument() { SchrijfRtf("}"); }
