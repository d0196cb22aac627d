/*
 * Buffers the lines of a print job, divides them over pages and hands them as positioned fields
 * and style codes to the output target chosen by Doel. OpenAfdruk must come first and SluitAfdruk
 * last; AfdrukTaak wraps a print routine in both. In between, PrintRegel and PrintKleineWitregel
 * fill HeapArray, and PrintBuffer moves that block to the current page or the next, with the
 * KopArray lines on top. VerwerkRegel then turns each line's control codes into calls on the
 * target. After an output failure GeenUitvoer silences the rest of the job, so the calling routine
 * can run on without checks.
 */
#include "print/output/afdruklaag.h"

#include <algorithm>
#include <map>
#include <vector>

#include "foundation/logfile.h"
#include "foundation/paths.h"
#include "foundation/strtypes.h"
#include "platform/codec1252.h"
#include "print/output/regelbewerkingen.h"
#include "print/output/rtfdoel.h"

// The waiting lines are entries 1 to AantalHeap; entry 0 is not used, hence the extra element.
// KopArray is laid out the same way.
std::array<std::string, MaxHeapRegels + 1> HeapArray;
int AantalHeap = 0;
std::array<std::string, MaxKopRegels + 1> KopArray;
int AantalKop = 0;
// Key into the target table. With 0 only page ToonPagina is really written; 4 and 5 count as file
// targets in the failure message.
std::uint8_t Doel = 2;
std::string Bestandsnaam;
bool AfdrukOpen = false;
// Number printed in the header. WisKopRegels restarts it, while TotaalPaginas runs on through the
// whole job and is copied to AantalPaginas at the close.
int PaginaNummer = 0;
int TotaalPaginas = 0;
int AantalPaginas = 0;
int ToonPagina = -1;
int RegelsOpPagina = 0;
// Small blank lines now in the buffer. Each takes a full entry there but a third of a line on
// paper, so three of them give two lines back.
int KleineWitregels = 0;
bool KopNodig = true;
// True once buffered lines went to the current page; the header alone does not set it.
bool PaginaGevuld = false;
int MaxOpPaginaWaarde = 0;
bool OutputOpen = false;
// Set when the output failed or the job was aborted; nothing more is written until OpenAfdruk
// clears it.
bool GeenUitvoer = false;
std::string Kantlijn = "    ";
int PaginaLengte = 64;
int BovenRegels = 4;
int OnderRegels = 4;
int LinkerMarge = 4;
bool PapierVanPrinter = true;
bool AangifteDocument = false;
int GrijsNiveau = 224;
int LijnOnderTotaal = 1;
std::string SubKopInKapitaal = "n";
std::string SubKopRechtsPlaatsen = "j";

TLettertype StandaardFont{"Arial", 10, false, false, false};
TLettertype GrootVetFont{"Arial", 14, true, false, false};
TLettertype Kop1Font{"Arial", 10, true, false, false};
TLettertype Kop2Font{"Arial", 10, false, true, true};
TLettertype SubKopFont{"Arial", 12, true, true, false};
TLettertype PaginaKopFont{"Arial", 10, false, true, false};

namespace {

// What an output failure stopped, then why: a file target names its file.
std::string UitvoerAfgebroken(const std::exception& e) {
  const bool bestand = (Doel == 4 || Doel == 5) && !Bestandsnaam.empty();
  return (bestand ? "Het bestand " + PadInMelding(Bestandsnaam) + " is niet gemaakt" : std::string("Het afdrukken is afgebroken")) +
         ":\r\n" + e.what();
}

// Built on first use, so the order in which translation units initialise does not matter. The
// table holds plain pointers and does not own the targets.
std::map<int, TUitvoerDoel*>& doelen() {
  static std::map<int, TUitvoerDoel*> d;
  return d;
}

std::function<void()>& berichtenVerwerker() {
  static std::function<void()> v;
  return v;
}

// The cast matters: with a signed char, accented letters above 127 would be negative and pass for
// control characters.
bool IsCtl(char c) { return static_cast<unsigned char>(c) < 32; }
// A character above the blank (control characters and blanks are not).
bool BevatTekst(const std::string& regel) {
  for (char c : regel)
    if (static_cast<unsigned char>(c) > 32) return true;
  return false;
}

TUitvoerDoel& HuidigDoel() {
  TUitvoerDoel* d = UitvoerDoel(Doel);
  if (!d) throw EAfdrukFout("Geen uitvoer beschikbaar voor doel " + std::to_string(Doel));
  return *d;
}

bool IsTekstBestandDoel() {
  TUitvoerDoel* d = UitvoerDoel(Doel);
  return d && d->IsTekstBestand();
}

// Both bounds are included; van above tot gives 0. Lines with nothing but blanks and codes are not
// counted.
int TelTekstRegels(int van, int tot) {
  int n = 0;
  for (int i = van; i <= tot; ++i)
    if (BevatTekst(HeapArray[static_cast<std::size_t>(i)])) ++n;
  return n;
}

void MeldVervallen(int aantal) {
  if (aantal <= 0) return;
  if (TUitvoerDoel* d = UitvoerDoel(Doel)) d->RegelsVervallen(aantal);
}

// Codes that BereidRegelVoor copies to before the field they stand in; those of IsUitCode go after
// it.
bool IsOpCode(char c) {
  switch (c) {
    case 1: case 6: case 16: case 18: case 20: case 22: case 24: case 29: case 30: case 31:
      return true;
    default:
      return false;
  }
}
bool IsUitCode(char c) {
  switch (c) {
    case 17: case 19: case 21: case 23: case 25: case 28:
      return true;
    default:
      return false;
  }
}

// Two characters long; BereidRegelVoor counts on that length when it skips a field it has just
// inserted.
const std::string kLinksVeld{Opmaak::Links, Opmaak::VeldBegin};

void SchrijfRegel(const std::string& regel);

// The current page was ended (NieuwePagina) and the target not yet told.
bool PaginaEindeOpen = false;

// Tells the target about a page that NieuwePagina ended, now that a line
// goes to the next page: a page break after which nothing more is printed
// gives no blank page at the end of the document.
void BeginVolgendePagina() {
  if (!PaginaEindeOpen) return;
  // Cleared before the call, so a target that throws is not told of the same page end twice.
  PaginaEindeOpen = false;
  if (GeenUitvoer) return;
  try {
    HuidigDoel().NieuwePagina();
  } catch (const std::exception& e) {
    GeenUitvoer = true;
    if (TUitvoerDoel* d = UitvoerDoel(Doel)) d->Afbreken();
    wtAlg32::FoutMelding(UitvoerAfgebroken(e), false);
  }
}

void PrintPaginaKop() {
  if (!KopNodig || GeenUitvoer) return;
  KopNodig = false;
  BeginVolgendePagina();
  if (GeenUitvoer) return;
  // A text file target gets no header lines from here; only the line count is set, as if they had
  // been printed.
  if (IsTekstBestandDoel()) {
    RegelsOpPagina = BovenRegels + AantalKop;
    return;
  }
  // Raised before the header is filled in, so after a reset to 0 the first page shows 1.
  ++PaginaNummer;
  ++TotaalPaginas;
  for (int i = 0; i < BovenRegels; ++i) SchrijfRegel(std::string());
  RegelsOpPagina = BovenRegels;
  for (int k = 1; k <= AantalKop; ++k) {
    std::string s = VulPaginaNummerIn(KopArray[static_cast<std::size_t>(k)], PaginaNummer);
    // The first header line switches to the header style and the last one switches back; a single
    // header line gets both codes.
    if (k == 1) s.insert(s.begin(), Opmaak::PaginaKop);
    if (k == AantalKop) s += Opmaak::Standaard;
    SchrijfRegel(s);
    ++RegelsOpPagina;
  }
}

void SchrijfRegel(const std::string& regel) {
  if (GeenUitvoer) return;
  // Only the writing is skipped. The callers keep counting lines and pages, so the wanted page
  // breaks at the same places as in a full print.
  if (Doel == 0 && TotaalPaginas != ToonPagina) return;
  try {
    VerwerkRegel(regel, false);
  } catch (const std::exception& e) {
    GeenUitvoer = true;
    if (TUitvoerDoel* d = UitvoerDoel(Doel)) d->Afbreken();
    wtAlg32::FoutMelding(UitvoerAfgebroken(e), false);
  }
  // Runs after the line is finished, and also when that line has just failed.
  if (AfdrukOpen && berichtenVerwerker()) berichtenVerwerker()();
}

// Writes the first n buffered lines but leaves them in the buffer; the caller removes them with
// SchuifBufferOp or clears it.
void SchrijfBufferRegels(int n) {
  if (GeenUitvoer) return;
  if (n > 0) {
    BeginVolgendePagina();
    if (GeenUitvoer) return;
    PaginaGevuld = true;
  }
  for (int i = 1; i <= n; ++i) SchrijfRegel(HeapArray[static_cast<std::size_t>(i)]);
  RegelsOpPagina += n;
  // n counted small blank lines as whole ones. Ten lines of which three small take 10 - 6/3 = 8
  // lines of the page.
  RegelsOpPagina -= (2 * KleineWitregels) / 3;
  KleineWitregels = 0;
}

void SchuifBufferOp(int n) {
  if (n <= 0) return;
  if (n > AantalHeap) n = AantalHeap;
  for (int i = n + 1; i <= AantalHeap; ++i)
    HeapArray[static_cast<std::size_t>(i - n)] = std::move(HeapArray[static_cast<std::size_t>(i)]);
  // A moved-from string has no defined content, so the vacated entries are cleared explicitly.
  for (int i = AantalHeap - n + 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  AantalHeap -= n;
}

// Gives the number of buffered lines that still go on this page. It looks back from the last free
// line for an empty one, but no further than just past the middle. With 40 lines free and 70
// waiting it searches from 40 down to 21: an empty line at 35 gives 34, none gives 40. A small
// blank line holds two codes and is no break point.
int BepaalAfbreekpunt() {
  int f = VrijeRegels();
  // With fewer than 15 lines free on a page in use, the block starts on the next page instead.
  if (f < 15 && PaginaGevuld) return 0;
  if (f > AantalHeap) f = AantalHeap;
  const int h = f / 2 + 1;
  int i = f;
  while (i > h && !HeapArray[static_cast<std::size_t>(i)].empty()) --i;
  int r = (i >= 1 && HeapArray[static_cast<std::size_t>(i)].empty()) ? i - 1 : f;
  // On a page without lines the result must be at least 1, or the loop in PrintBuffer would make
  // no progress.
  if (r <= 0 && !PaginaGevuld) {
    r = MaxopPagina() - AantalKop;
    if (r > AantalHeap) r = AantalHeap;
    if (r < 1) r = 1;
  }
  return r;
}

// True when a line beyond the first f holds text; otherwise the blank
// lines beyond f are dropped.
bool RestBevatTekst(int f) {
  if (f < 0) f = 0;
  if (TelTekstRegels(f + 1, AantalHeap) > 0) return true;
  if (AantalHeap > f) {
    for (int i = f + 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
    AantalHeap = f;
  }
  return false;
}

bool SluitOutput() {
  // Cleared first, so the layer counts as closed even when the target throws while closing.
  OutputOpen = false;
  TUitvoerDoel* d = UitvoerDoel(Doel);
  return d ? d->SluitUitvoer() : false;
}

}  // namespace

// A null target removes the entry. The caller keeps ownership and must keep the target alive while
// it is registered.
void ZetUitvoerDoel(int doel, TUitvoerDoel* uitvoer) {
  if (uitvoer)
    doelen()[doel] = uitvoer;
  else
    doelen().erase(doel);
}

TUitvoerDoel* UitvoerDoel(int doel) {
  auto it = doelen().find(doel);
  if (it != doelen().end()) return it->second;
  // Target 4 has a built-in fallback that a registered target overrides; the other numbers give
  // null when nothing is registered.
  if (doel == 4) return &RtfUitvoer();
  return nullptr;
}

void ZetBerichtenVerwerker(std::function<void()> verwerker) { berichtenVerwerker() = std::move(verwerker); }

int MaxopPagina() {
  // VrijeRegels and PrintBuffer depend on this value, so they too need an open output.
  if (!OutputOpen) throw EAfdrukFout("MaxopPagina aangeroepen terwijl Outputopen false is");
  return MaxOpPaginaWaarde;
}

int VrijeRegels() {
  // Credits the small blank lines still in the buffer: 60 lines per page, 50 used and 3 small ones
  // waiting gives 12, not 10.
  const int v = MaxopPagina() - RegelsOpPagina + (2 * KleineWitregels) / 3;
  return v < 0 ? 0 : v;
}

// Rewrites a line so that its printable text stands inside fields, the only text VerwerkRegel
// passes on. "Naam" without codes becomes one left-aligned field. The steps build on each other:
// step 3 may split the fields made by 1 and 2, and step 4 needs the final fields.
std::string BereidRegelVoor(const std::string& invoer) {
  std::string t = invoer;
  // 1. Loose text into fields.
  if (t.find(Opmaak::VeldBegin) == std::string::npos) {
    t = kLinksVeld + t + Opmaak::VeldEind;
  } else {
    const std::size_t laatste = t.rfind(Opmaak::VeldEind);
    if (laatste != std::string::npos) {
      // Control codes directly after the last field stay outside; wrapping starts at the first
      // other character.
      std::size_t p = laatste + 1;
      while (p < t.size() && IsCtl(t[p])) ++p;
      if (p < t.size()) {
        t.insert(p, kLinksVeld);
        t += Opmaak::VeldEind;
      }
    }
    const std::size_t eerste = t.find(Opmaak::VeldBegin);
    // Codes just before the first field, such as its alignment, must stay attached to that field
    // and not end up in the new one.
    std::size_t e = eerste;
    while (e > 0 && IsCtl(t[e - 1])) --e;
    bool tekstVoor = false;
    for (std::size_t i = 0; i < e; ++i)
      if (!IsCtl(t[i])) tekstVoor = true;
    if (tekstVoor) {
      std::size_t laatsteTeken = e;
      while (laatsteTeken > 0 && IsCtl(t[laatsteTeken - 1])) --laatsteTeken;
      // The end goes in before the beginning; the other way round this position would have
      // shifted.
      t.insert(laatsteTeken, 1, Opmaak::VeldEind);
      t.insert(0, kLinksVeld);
    }
  }
  // 2. Text between fields into fields.
  for (std::size_t p = 0; p < t.size(); ++p) {
    if (t[p] != Opmaak::VeldEind) continue;
    const std::size_t volgende = t.find(Opmaak::VeldBegin, p + 1);
    if (volgende == std::string::npos) break;
    // Only codes are trimmed from both sides. A blank between two fields does become a field.
    std::size_t s = p + 1;
    while (s < volgende && IsCtl(t[s])) ++s;
    std::size_t e = volgende;
    while (e > s && IsCtl(t[e - 1])) --e;
    if (s < e) {
      // e is one past the last printable character.
      t.insert(e, 1, Opmaak::VeldEind);
      t.insert(s, kLinksVeld);
      p = e + 2;  // the inserted end of field
    }
  }
  // 3. Underscores break the field.
  std::string u;
  u.reserve(t.size() + 8);
  for (char c : t) {
    // "A_B" becomes the field "A " followed by a left-aligned field "B". An underscore that must
    // print has to pass through DataTekst first.
    if (c == '_') {
      u += ' ';
      u += Opmaak::VeldEind;
      u += kLinksVeld;
    } else {
      u += c;
    }
  }
  t = std::move(u);
  // 4. Styles out of fields, from the last field to the first.
  std::size_t zoek = t.size();
  // Going backwards, the insertions shift only text from this field onward, so positions of
  // earlier fields stay valid. The codes are copied, not moved; VerwerkRegel skips those left
  // inside a field.
  while (zoek > 0) {
    const std::size_t eind = t.rfind(Opmaak::VeldEind, zoek - 1);
    if (eind == std::string::npos) break;
    const std::size_t begin = eind == 0 ? std::string::npos : t.rfind(Opmaak::VeldBegin, eind - 1);
    if (begin == std::string::npos) break;
    std::string aan, uit;
    for (std::size_t i = begin + 1; i < eind; ++i) {
      if (IsOpCode(t[i])) aan += t[i];
      if (IsUitCode(t[i])) uit += t[i];
    }
    if (!uit.empty()) t.insert(eind + 1, uit);
    if (!aan.empty()) t.insert(begin, aan);
    zoek = begin;
  }
  return t;
}

std::string VulPaginaNummerIn(const std::string& tekst, int nummer) {
  const std::size_t p = tekst.find("###");
  if (p == std::string::npos) return tekst;
  // Width 3 equals the length of the mark, which keeps the text after it in its column. Only the
  // first mark is replaced.
  return tekst.substr(0, p) + StrTypes::RechtsUitlijnen(StrTypes::GetalStr(nummer), 3) +
         tekst.substr(p + 3);
}

// Meant for data placed in a line, before codes are added: a control character in it would be read
// as a code and an underscore would split the field. The length stays the same, so column layouts
// still fit. VerwerkRegel turns DataUnderscore back into an underscore.
std::string DataTekst(const std::string& tekst) {
  std::string r = tekst;
  for (char& c : r) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127)
      c = ' ';
    else if (c == '_')
      c = Opmaak::DataUnderscore;
  }
  return r;
}

namespace {

// One piece of a line on its way to the target: a field, or a style code
// between fields.
struct TRegelDeel {
  bool IsVeld = false;
  char Code = 0;
  TVeld Veld;
};

// The last column a field's visible text reaches; Begin - 1 when it shows
// nothing. A shaded field shows over its whole width.
int ZichtbaarEind(const TVeld& v) {
  if (v.Eind < v.Begin) return v.Begin - 1;
  if (v.Gemarkeerd) return v.Eind;
  const std::size_t laatste = v.Tekst.find_last_not_of(' ');
  if (laatste == std::string::npos) return v.Begin - 1;
  // "Ja   " starting at column 10 shows up to column 11; its trailing blanks may be given up.
  if (v.Uitlijning == TUitlijning::Links) return v.Begin + static_cast<int>(laatste);
  return v.Eind;
}

// Keeps a line's answer inside the line width: a last field that runs past
// it moves left over the blanks before it (one blank stays between it and
// the text before it; fields in between lose their trailing blanks), and
// what still does not fit is cut. A right-aligned field gives up its
// leading blanks before any of its text. The document's own label text
// (a plain left field in the label columns, the first three after the
// margin) is left as the document wrote it.
void PasInRegel(std::vector<TRegelDeel>& delen, int marge, int grens) {
  int laatste = -1;
  for (int i = static_cast<int>(delen.size()) - 1; i >= 0; --i)
    if (delen[static_cast<std::size_t>(i)].IsVeld) {
      laatste = i;
      break;
    }
  if (laatste < 0) return;
  TVeld& v = delen[static_cast<std::size_t>(laatste)].Veld;
  if (v.Eind <= grens || v.Eind < v.Begin) return;
  if (!v.Gemarkeerd && v.Uitlijning == TUitlijning::Links && v.Begin <= marge + 3) return;
  int ervoor = 0;
  for (int i = 0; i < laatste; ++i)
    if (delen[static_cast<std::size_t>(i)].IsVeld)
      ervoor = std::max(ervoor, ZichtbaarEind(delen[static_cast<std::size_t>(i)].Veld));
  const int teVer = v.Eind - grens;
  // The 2 keeps one blank column free. With limit 100, a field at 95..110 and earlier text up to
  // 80, there is room for 13, so it shifts 10 to 85..100. With text up to 90 it shifts 3 to
  // 92..107 and is then cut to 92..100.
  const int ruimte = std::max(0, v.Begin - (ervoor + 2));
  const int schuif = std::min(teVer, ruimte);
  v.Begin -= schuif;
  v.Eind -= schuif;
  for (int i = 0; i < laatste; ++i) {
    TRegelDeel& d = delen[static_cast<std::size_t>(i)];
    if (!d.IsVeld || d.Veld.Eind < v.Begin) continue;
    // The lower bound of Begin - 1 makes a fully covered field empty instead of giving resize a
    // negative length.
    d.Veld.Eind = std::max(d.Veld.Begin - 1, v.Begin - 1);
    d.Veld.Tekst.resize(static_cast<std::size_t>(d.Veld.Eind - d.Veld.Begin + 1));
  }
  if (v.Eind <= grens) return;
  if (v.Begin > grens) {
    v.Eind = v.Begin - 1;
    v.Tekst.clear();
    return;
  }
  v.Eind = grens;
  const auto breedte = static_cast<std::size_t>(v.Eind - v.Begin + 1);
  if (v.Uitlijning == TUitlijning::Rechts) {
    const std::size_t blanco = std::min(v.Tekst.find_first_not_of(' '), v.Tekst.size());
    // "    1234" cut to 6 columns loses two blanks and keeps its digits. Only when the blanks run
    // out does the resize below cut text at the right.
    v.Tekst.erase(0, std::min(blanco, v.Tekst.size() - breedte));
  }
  v.Tekst.resize(breedte);
}

}  // namespace

// Splits the line into fields with 1-based columns and loose style codes, fits the last field
// within the line width, and only then calls the target. With kopRegel the first field holding
// "###" is marked as the page number; SchrijfRegel passes false because PrintPaginaKop has filled
// in the number already.
void VerwerkRegel(const std::string& regel, bool kopRegel) {
  TUitvoerDoel& d = HuidigDoel();
  d.BeginRegel();
  // A small blank line is exactly these two codes; the target gets no EindeRegel for it.
  if (regel.size() == 2 && regel[0] == Opmaak::VeldBegin && regel[1] == Opmaak::VeldEind) {
    d.KleineWitregel();
    return;
  }
  // Static to reuse its memory between lines, so a target may not call VerwerkRegel from within
  // Veld or Stijl.
  static std::vector<TRegelDeel> delen;
  delen.clear();
  int kolom = 1;
  TUitlijning uitlijning = TUitlijning::Links;
  bool raster = false;
  bool paginaVeldGezet = false;
  for (std::size_t i = 0; i < regel.size(); ++i) {
    const char c = regel[i];
    switch (c) {
      case Opmaak::Links: uitlijning = TUitlijning::Links; break;
      case Opmaak::Midden: uitlijning = TUitlijning::Midden; break;
      case Opmaak::Rechts: uitlijning = TUitlijning::Rechts; break;
      case Opmaak::Lijn: uitlijning = TUitlijning::Lijn; break;
      case Opmaak::RasterAan: raster = true; break;
      case Opmaak::RasterUit: raster = false; break;
      case Opmaak::VeldEind: break;
      case Opmaak::VeldBegin: {
        TRegelDeel& deel = delen.emplace_back();
        deel.IsVeld = true;
        TVeld& veld = deel.Veld;
        std::size_t j = i + 1;
        for (; j < regel.size() && regel[j] != Opmaak::VeldEind; ++j) {
          const char t = regel[j];
          if (IsCtl(t)) continue;
          veld.Tekst += t == Opmaak::DataUnderscore ? '_' : t;
        }
        i = j;  // at the end of field (or the end of the line)
        const int lengte = static_cast<int>(veld.Tekst.size());
        veld.Begin = kolom;
        veld.Eind = kolom + lengte - 1;
        veld.Uitlijning = uitlijning;
        veld.Gemarkeerd = raster;
        if (kopRegel && !paginaVeldGezet && veld.Tekst.find("###") != std::string::npos) {
          veld.PaginaVeld = true;
          paginaVeldGezet = true;
        }
        kolom += lengte;
        break;
      }
      default:
        // Printable text outside a field only advances the column. That is how the margin works:
        // four blanks put the first field at column 5.
        if (IsCtl(c))
          delen.push_back({false, c, {}});
        else
          ++kolom;
        break;
    }
  }
  // Needs the whole line, since the last field may shift over earlier ones.
  PasInRegel(delen, static_cast<int>(Kantlijn.size()), static_cast<int>(Kantlijn.size()) + RegelLengte);
  for (const TRegelDeel& deel : delen) {
    if (deel.IsVeld)
      d.Veld(deel.Veld);
    else
      d.Stijl(deel.Code);
  }
  d.EindeRegel();
}

void PrintRegel(const std::string& tekst) {
  // Normally the PrintBuffer call below has emptied a full buffer. If that threw, as it does
  // without an open output, the lines are dropped and reported here so the index stays within the
  // array.
  if (AantalHeap >= MaxHeapRegels) LeegPaginaBuffer();
  ++AantalHeap;
  // An empty line gets no margin: BepaalAfbreekpunt recognises a break point by the empty string.
  HeapArray[static_cast<std::size_t>(AantalHeap)] = tekst.empty() ? std::string() : Kantlijn + BereidRegelVoor(tekst);
  if (AantalHeap >= MaxHeapRegels) PrintBuffer();
}

void PrintLegeRegel() { PrintRegel(std::string()); }

void PrintKleineWitregel() {
  if (AantalHeap >= MaxHeapRegels) LeegPaginaBuffer();
  ++AantalHeap;
  // Stored without the margin, because VerwerkRegel recognises this line by its length of two.
  HeapArray[static_cast<std::size_t>(AantalHeap)] = std::string{Opmaak::VeldBegin, Opmaak::VeldEind};
  ++KleineWitregels;
  if (AantalHeap >= MaxHeapRegels) PrintBuffer();
}

// Discards the buffer without printing; the target is told how many lines with text were lost.
void LeegPaginaBuffer() {
  MeldVervallen(TelTekstRegels(1, AantalHeap));
  for (int i = 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  AantalHeap = 0;
  KleineWitregels = 0;
}

// Prints the buffer as one block that is kept together where it fits on a page. A larger block is
// first split by the loop; what remains goes on the current page, or on a new one when its text
// does not fit.
void PrintBuffer() {
  if (GeenUitvoer) {
    for (int i = 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
    AantalHeap = 0;
    KleineWitregels = 0;
    return;
  }
  // Blank lines alone do not start a page, so the header waits for text.
  if (KopNodig && TelTekstRegels(1, AantalHeap) > 0) PrintPaginaKop();
  // Runs while the block is too long even for a fresh page: with 60 lines and 3 header lines,
  // while more than 57 lines wait.
  while (MaxopPagina() < AantalHeap + AantalKop && !GeenUitvoer) {
    const int n = BepaalAfbreekpunt();
    SchrijfBufferRegels(n);
    SchuifBufferOp(n);
    NieuwePagina();
    if (TelTekstRegels(1, AantalHeap) == 0) {
      // Only blank lines remain: they would open a page of their own.
      for (int i = 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
      AantalHeap = 0;
      KleineWitregels = 0;
      return;
    }
    PrintPaginaKop();
  }
  // The order of the two tests matters: RestBevatTekst also drops trailing blank lines that do not
  // fit, and must do so on a page without lines too.
  if (RestBevatTekst(VrijeRegels()) && PaginaGevuld) {
    NieuwePagina();
    if (TelTekstRegels(1, AantalHeap) > 0) PrintPaginaKop();
  }
  SchrijfBufferRegels(AantalHeap);
  for (int i = 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  AantalHeap = 0;
}

void PrintBufferEnSluitPagina() {
  PrintBuffer();
  if (PaginaGevuld) NieuwePagina();
}

void NieuwePagina() {
  // A page that has received no lines is not ended: two breaks in a row
  // must not give a blank page. The target learns of the break when the
  // next page gets its first line (BeginVolgendePagina), so a break that
  // nothing follows gives none either.
  if (!PaginaGevuld) return;
  // Only notes the page end and resets the counters; KopNodig makes the next text print the header
  // first.
  PaginaEindeOpen = true;
  RegelsOpPagina = 0;
  KleineWitregels = 0;
  PaginaGevuld = false;
  KopNodig = true;
}

void WisKopRegels() {
  for (auto& k : KopArray) k.clear();
  AantalKop = 0;
  // The next page with a header is number 1 again, for a new part within the same job.
  PaginaNummer = 0;
  KopNodig = true;
}

void VoegKopRegelToe(const std::string& tekst) {
  // Thrown before anything changes; inside AfdrukTaak this ends the job with the message shown.
  if (AantalKop >= MaxKopRegels)
    throw EAfdrukFout("Er kunnen niet meer dan " + std::to_string(MaxKopRegels) +
                      " kopregels worden afgedrukt");
  ++AantalKop;
  KopArray[static_cast<std::size_t>(AantalKop)] = Kantlijn + BereidRegelVoor(tekst);
}

// PrintPaginaKop raises the number before printing, so the next page shows nummer + 1. OpenAfdruk
// sets it back to 0, so call this after opening.
void ZetPaginaNummer(int nummer) { PaginaNummer = nummer; }

bool OpenAfdruk() {
  if (AfdrukOpen) return false;
  // Lines buffered before the job was opened are dropped without a report.
  for (int i = 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  AantalHeap = 0;
  KleineWitregels = 0;
  TUitvoerDoel* d = UitvoerDoel(Doel);
  if (!d) {
    wtAlg32::FoutMelding("Geen uitvoer beschikbaar voor doel " + std::to_string(Doel), false);
    return false;
  }
  OutputOpen = true;
  GeenUitvoer = false;
  bool open = false;
  try {
    open = d->OpenUitvoer();
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(e.what(), false);
    open = false;
  }
  if (!open) {
    OutputOpen = false;
    return false;
  }
  // Minimum bottom margin. With 64 lines and OnderRegels at 4 a text file gets 64 - 8 = 56 usable
  // lines, other targets 60.
  const int m = d->IsTekstBestand() ? 8 : 3;
  const int onder = OnderRegels > m ? OnderRegels : m;
  MaxOpPaginaWaarde = PaginaLengte - onder;
  // Leaves room for at least one line below the header, however short the page is set. Header
  // lines added later are not counted in.
  if (MaxOpPaginaWaarde < AantalKop + 1) MaxOpPaginaWaarde = AantalKop + 1;
  TotaalPaginas = 0;
  PaginaNummer = 0;
  KopNodig = true;
  PaginaGevuld = false;
  PaginaEindeOpen = false;
  bool gestart = false;
  try {
    gestart = d->StartDocument();
  } catch (const std::exception&) {
    gestart = false;
  }
  // The output was already opened, so it must be aborted and closed again; the caller only gets
  // false, without a message from here.
  if (!gestart) {
    d->Afbreken();
    SluitOutput();
    return false;
  }
  RegelsOpPagina = 0;
  KleineWitregels = 0;
  AfdrukOpen = true;
  return true;
}

bool SluitAfdruk() {
  if (!AfdrukOpen) return false;
  TUitvoerDoel* d = UitvoerDoel(Doel);
  if (Doel == 0 && PaginaGevuld) NieuwePagina();
  PaginaEindeOpen = false;  // a break that nothing followed ends no page
  if (!GeenUitvoer && d) {
    try {
      d->SluitDocument();
    } catch (const std::exception& e) {
      GeenUitvoer = true;
      d->Afbreken();
      wtAlg32::FoutMelding(UitvoerAfgebroken(e), false);
    }
  }
  // Lines still waiting are not printed at the close, only reported as lost. Call PrintBuffer
  // before the job ends.
  MeldVervallen(TelTekstRegels(1, AantalHeap));
  for (int i = 1; i <= AantalHeap; ++i) HeapArray[static_cast<std::size_t>(i)].clear();
  AantalHeap = 0;
  KleineWitregels = 0;
  AantalPaginas = TotaalPaginas;
  // The output is closed after a failure as well, but the result is true only when nothing failed
  // and the target reports success.
  const bool fout = GeenUitvoer;
  bool gemaakt = false;
  try {
    gemaakt = SluitOutput();
  } catch (const std::exception& e) {
    wtAlg32::FoutMelding(e.what(), false);
    gemaakt = false;
  }
  AfdrukOpen = false;
  return gemaakt && !fout;
}

// Runs the routine between opening and closing, and closes the job on every path once it is open.
// False means not opened, aborted or failed; exceptions other than EAfdrukFout go on to the
// caller.
bool AfdrukTaak(const std::function<void(int)>& routine) {
  if (!OpenAfdruk()) return false;
  try {
    routine(0);
  } catch (const EAfdrukFout& e) {
    // The job cannot go on: abort the output and say why.
    GeenUitvoer = true;
    if (TUitvoerDoel* d = UitvoerDoel(Doel)) d->Afbreken();
    SluitAfdruk();
    platform::messages().show(e.what(), platform::MsgKind::Error, platform::mbOK, 0);
    return false;
  } catch (...) {
    // The document is incomplete: abort the output so no half-written file
    // is put in place, close the job and let the caller report the error.
    GeenUitvoer = true;
    if (TUitvoerDoel* d = UitvoerDoel(Doel)) d->Afbreken();
    SluitAfdruk();
    throw;
  }
  // Can still be false: a write failure halfway was caught and shown in SchrijfRegel, and the
  // routine simply ran on.
  return SluitAfdruk();
}

// Puts the variables back to the initial values given at the top, so a changed default must be
// changed in both places. It does not close an open job, and registered targets stay registered;
// only the message handler is removed.
void HerstelAfdrukLaag() {
  for (auto& r : HeapArray) r.clear();
  AantalHeap = 0;
  for (auto& k : KopArray) k.clear();
  AantalKop = 0;
  Doel = 2;
  Bestandsnaam.clear();
  AfdrukOpen = false;
  PaginaNummer = TotaalPaginas = AantalPaginas = 0;
  ToonPagina = -1;
  RegelsOpPagina = KleineWitregels = 0;
  KopNodig = true;
  PaginaGevuld = false;
  PaginaEindeOpen = false;
  MaxOpPaginaWaarde = 0;
  OutputOpen = GeenUitvoer = false;
  Kantlijn = "    ";
  PaginaLengte = 64;
  BovenRegels = 4;
  OnderRegels = 4;
  LinkerMarge = 4;
  PapierVanPrinter = true;
  AangifteDocument = false;
  GrijsNiveau = 224;
  LijnOnderTotaal = 1;
  SubKopInKapitaal = "n";
  SubKopRechtsPlaatsen = "j";
  StandaardFont = {"Arial", 10, false, false, false};
  GrootVetFont = {"Arial", 14, true, false, false};
  Kop1Font = {"Arial", 10, true, false, false};
  Kop2Font = {"Arial", 10, false, true, true};
  SubKopFont = {"Arial", 12, true, true, false};
  PaginaKopFont = {"Arial", 10, false, true, false};
  berichtenVerwerker() = nullptr;
}
