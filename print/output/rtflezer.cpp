/*
 * Turns the bytes of a rich-text file into a TRtfDocument in one pass from front to back. The main
 * loop splits the input into braces, control codes and plain characters, and a stack of group
 * states decides what each means at that point. Text characters go through one method, which sends
 * them to the font table, the colour table, a field instruction or a paragraph being built. Body
 * and header paragraphs grow apart from each other and move into the document when something
 * closes them. A field gathers its result first and hands it on when its group closes. Bad input
 * ends the pass with ERtfFout.
 */
#include "print/output/rtflezer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/codec1252.h"

namespace {

enum class TBestemming : std::uint8_t {
  Tekst,       // body, header or field result, by the group's target
  Overslaan,   // skipped destination
  FontTabel,
  KleurTabel,
  VeldCode,    // the instruction of a field
};

enum class TDoel : std::uint8_t { Romp, Kop };

// What a pair of braces saves and restores: opening a group copies the top of the stack and
// closing it drops the copy, so a style or tab stop set inside does not reach the group around it.
struct TGroepStand {
  TBestemming Bestemming = TBestemming::Tekst;
  TDoel Doel = TDoel::Romp;
  TRtfTekenOpmaak Teken;
  std::vector<TRtfTab> Tabs;
  // Set by \tqr, \tqc or \tql and used up by the next \tx, which puts it back to Links.
  TRtfTabSoort VolgendeTab = TRtfTabSoort::Links;
  int Rand = 0;
  // True from \brdrb until another side is named or \pard comes; a border style counts only while
  // it is set.
  bool RandOnder = false;
  int UnicodeOverslaan = 1;
  int Veld = -1;        // index of the field this group belongs to
  bool VeldGroep = false;  // the group that opened the field
  bool Resultaat = false;  // inside the field's result
};

// A field whose group is still open. The result waits here, because what becomes of it depends on
// the instruction, and that is judged only when the field closes.
struct TVeldStand {
  std::string Code;
  std::vector<TRtfStuk> Resultaat;
  TRtfTekenOpmaak Opmaak;
  bool HeeftOpmaak = false;
};

struct TAlineaBouw {
  std::vector<TRtfStuk> Stukken;
  // A page break is no paragraph of its own: it waits here and becomes NieuwePagina of the next
  // paragraph that closes.
  bool PaginaEindeWacht = false;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsCijfer(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for anything but a hex digit, which the caller turns into an error.
int HexWaarde(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string HoofdLetters(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsPaginaCode(const std::string& code) {
  // The first word of the instruction, without switches.
  std::size_t i = 0;
  while (i < code.size() && (code[i] == ' ' || code[i] == '\t')) ++i;
  // Taking the whole run of letters keeps longer names out: " PAGE " gives i = 1 and j = 5 and
  // matches, while "PAGEREF x" yields "PAGEREF" and does not.
  std::size_t j = i;
  while (j < code.size() && IsLetter(code[j])) ++j;
  return HoofdLetters(code.substr(i, j - i)) == "PAGE";
}

// Destinations that hold no text of the document.
bool IsOverslaanBestemming(const std::string& w) {
  static const char* const namen[] = {
      "info",       "stylesheet", "pict",       "object",     "footer",        "footerl",
      "footerr",    "footerf",    "headerf",    "footnote",   "listtable",     "listoverridetable",
      "revtbl",     "rsidtbl",    "xmlnstbl",   "themedata",  "colorschememapping",
      "latentstyles", "datastore", "filetbl",   "private",    "pgdsctbl",      "annotation",
      "atnid",      "atnauthor",  "comment",    "objdata",    "result",        "shp",
      "shppict",    "nonshppict", "bkmkstart",  "bkmkend",    "template",      "userprops"};
  for (const char* n : namen)
    if (w == n) return true;
  return false;
}

// The results are Windows-1252 codes, the character set of the model. 0 means that the word stands
// for no symbol, so the caller can test the result directly.
char SymboolVoor(const std::string& w) {
  if (w == "emdash") return '\x97';
  if (w == "endash") return '\x96';
  if (w == "bullet") return '\x95';
  if (w == "lquote") return '\x91';
  if (w == "rquote") return '\x92';
  if (w == "ldblquote") return '\x93';
  if (w == "rdblquote") return '\x94';
  if (w == "emspace" || w == "enspace" || w == "qmspace") return ' ';
  return 0;
}

// Text arrives one character at a time, so a character in the same style is glued to the last
// piece; otherwise each letter would be a piece of its own. Empty text is dropped. A page-number
// field stays a separate piece, and text after it starts a new one even in the same style.
void VoegStukToe(std::vector<TRtfStuk>& stukken, TRtfStuk stuk) {
  if (!stuk.PaginaVeld && stuk.Tekst.empty()) return;
  if (!stuk.PaginaVeld && !stukken.empty() && !stukken.back().PaginaVeld &&
      stukken.back().Opmaak == stuk.Opmaak) {
    stukken.back().Tekst += stuk.Tekst;
    return;
  }
  stukken.push_back(std::move(stuk));
}

// Sorts by position only; stops at one position keep the order in which they were read. The erase
// then removes neighbours equal in both position and kind, so a left and a right stop at 720 both
// stay.
void OrdenTabs(std::vector<TRtfTab>& tabs) {
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const TRtfTab& a, const TRtfTab& b) { return a.Positie < b.Positie; });
  tabs.erase(std::unique(tabs.begin(), tabs.end()), tabs.end());
}

class TLezer {
 public:
  // Keeps a view and not a copy: the bytes must stay alive until Lees has returned.
  explicit TLezer(std::string_view rtf) : rtf_(rtf) {}

  // Can run once per object, since the document is moved out at the end. The test for "{\rtf" also
  // guarantees that the first character read opens a group, so the stack is filled before any code
  // asks for its top.
  TRtfDocument Lees() {
    if (rtf_.size() > RtfMaxGrootte) throw ERtfFout("het bestand is groter dan 16 MB");
    std::size_t begin = 0;
    while (begin < rtf_.size() && (rtf_[begin] == ' ' || rtf_[begin] == '\r' ||
                                   rtf_[begin] == '\n' || rtf_[begin] == '\t'))
      ++begin;
    if (rtf_.substr(begin, 5) != "{\\rtf") throw ERtfFout("het is geen RTF-bestand");
    pos_ = begin;
    bool klaar = false;
    while (!klaar) {
      if (pos_ >= rtf_.size()) throw ERtfFout("het bestand houdt onverwacht op");
      const char c = rtf_[pos_];
      if (c == '{') {
        ++pos_;
        OpenGroep();
      } else if (c == '}') {
        ++pos_;
        SluitGroep();
        // The brace that closes the outermost group ends the reading; bytes after it are not
        // looked at.
        klaar = stapel_.empty();
      } else if (c == '\\') {
        LeesControle();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        ++pos_;
        Teken(c == '\t' ? '\t' : c);
      }
    }
    // Text after the last \par is still a paragraph. The stack is empty by now, so SluitAlinea
    // falls back on the last tab stops and rule it has noted.
    SluitAlinea(TDoel::Romp, false, true);
    SluitAlinea(TDoel::Kop, false, true);
    return std::move(doc_);
  }

 private:
  // Needs an open group: on an empty stack there is no top to return.
  TGroepStand& Stand() { return stapel_.back(); }

  void OpenGroep() {
    if (static_cast<int>(stapel_.size()) >= RtfMaxDiepte)
      throw ERtfFout("de groepen zijn dieper dan " + std::to_string(RtfMaxDiepte) + " genest");
    if (stapel_.empty()) {
      TGroepStand s;
      stapel_.push_back(s);
    } else {
      TGroepStand s = stapel_.back();
      // The copy inherits the field index but not the ownership, so only the brace that matches
      // \field closes the field.
      s.VeldGroep = false;
      stapel_.push_back(s);
    }
    sterGezien_ = false;
    // Lets ControleWoord see whether a word is the first of its group, the only place where \*
    // marks a destination.
    eersteInGroep_ = true;
  }

  void SluitGroep() {
    if (stapel_.empty()) return;
    TGroepStand oud = stapel_.back();
    // Saves a font whose name was not ended by a semicolon before the brace.
    if (oud.Bestemming == TBestemming::FontTabel && fontNummer_ >= 0 && !fontNaam_.empty())
      ZetFont();
    stapel_.pop_back();
    // Comes after the pop on purpose: the result must go to the group around the field, which is
    // now on top.
    if (oud.VeldGroep) SluitVeld(oud);
    eersteInGroep_ = false;
  }

  // Ends a field and passes its result on. A PAGE field becomes one piece with PaginaVeld set; of
  // other fields the instruction is dropped and the result goes on as ordinary text. If the
  // surrounding group is itself inside a field's result, the pieces go there and not to the
  // paragraph.
  void SluitVeld(const TGroepStand& veldGroep) {
    const int v = veldGroep.Veld;
    if (v < 0 || v >= static_cast<int>(velden_.size())) return;
    TVeldStand veld = std::move(velden_[static_cast<std::size_t>(v)]);
    // Fields nested in this one have higher indexes and go with it; those around it have lower
    // ones, so references to their results stay good.
    velden_.resize(static_cast<std::size_t>(v));
    std::vector<TRtfStuk>& doel = stapel_.empty() ? Alinea(veldGroep.Doel).Stukken
                                                  : StukkenVoor(stapel_.back(), veldGroep.Doel);
    if (IsPaginaCode(veld.Code)) {
      TRtfStuk stuk;
      stuk.PaginaVeld = true;
      for (const TRtfStuk& r : veld.Resultaat) stuk.Tekst += r.Tekst;
      if (stuk.Tekst.empty()) stuk.Tekst = "1";
      stuk.Opmaak = veld.HeeftOpmaak ? veld.Opmaak : veldGroep.Teken;
      // The style of the first result piece wins, then the style at \fldrslt, then that of the
      // field's group.
      if (!veld.Resultaat.empty()) stuk.Opmaak = veld.Resultaat.front().Opmaak;
      doel.push_back(std::move(stuk));
    } else {
      for (TRtfStuk& r : veld.Resultaat) VoegStukToe(doel, std::move(r));
    }
  }

  TAlineaBouw& Alinea(TDoel d) { return d == TDoel::Kop ? kop_ : romp_; }

  // Where text of a group goes: the result of its field, else its paragraph.
  std::vector<TRtfStuk>& StukkenVoor(const TGroepStand& s, TDoel d) {
    if (s.Resultaat && s.Veld >= 0 && s.Veld < static_cast<int>(velden_.size()))
      return velden_[static_cast<std::size_t>(s.Veld)].Resultaat;
    // A field whose result is being read by an outer group.
    return Alinea(d).Stukken;
  }

  // Stores the collected name under its number and clears both, ready for the next entry. With an
  // empty table, \f3 resizes it to 4 and leaves 0 to 2 as "". The limit of 4096 keeps a huge
  // number in the file from causing a huge allocation.
  void ZetFont() {
    std::string naam = fontNaam_;
    while (!naam.empty() && (naam.back() == ' ' || naam.back() == ';')) naam.pop_back();
    std::size_t b = 0;
    while (b < naam.size() && naam[b] == ' ') ++b;
    naam = naam.substr(b);
    if (!naam.empty() && fontNummer_ >= 0 && fontNummer_ < 4096) {
      if (doc_.Fonts.size() <= static_cast<std::size_t>(fontNummer_))
        doc_.Fonts.resize(static_cast<std::size_t>(fontNummer_) + 1);
      doc_.Fonts[static_cast<std::size_t>(fontNummer_)] = naam;
    }
    fontNaam_.clear();
    fontNummer_ = -1;
  }

  // The single entry for text characters, whether plain, escaped, hex, Unicode or named symbols.
  // The destination of the current group decides where the character ends up.
  void Teken(char c) {
    eersteInGroep_ = false;
    if (unicodeRest_ > 0) {
      --unicodeRest_;
      return;
    }
    TGroepStand& s = Stand();
    switch (s.Bestemming) {
      case TBestemming::Overslaan:
        return;
      case TBestemming::FontTabel:
        if (c == ';') {
          ZetFont();
        } else if (fontNaam_.size() < 256) {
          // Control characters in a name count as blanks, as the writer
          // writes them.
          const auto b = static_cast<unsigned char>(c);
          fontNaam_ += b < 32 || b == 127 ? ' ' : c;
        }
        return;
      case TBestemming::KleurTabel:
        if (c == ';') {
          // Each semicolon ends one colour, so a table that starts with a bare ";" gets a default
          // colour at index 0 and the first named one at index 1.
          doc_.Kleuren.push_back(kleur_);
          kleur_ = TRtfKleur{};
        }
        return;
      case TBestemming::VeldCode:
        if (s.Veld >= 0 && s.Veld < static_cast<int>(velden_.size())) {
          std::string& code = velden_[static_cast<std::size_t>(s.Veld)].Code;
          if (code.size() < 1024) code += c;
        }
        return;
      case TBestemming::Tekst:
        break;
    }
    TRtfStuk stuk;
    const auto b = static_cast<unsigned char>(c);
    // Control characters become blanks except the tab, which has a meaning in the model. The
    // unsigned copy is needed because codes from 0x80 up may be negative as char and would pass
    // for control characters.
    stuk.Tekst.assign(1, (b < 32 && c != '\t') || b == 127 ? ' ' : c);
    stuk.Opmaak = s.Teken;
    VoegStukToe(StukkenVoor(s, s.Doel), std::move(stuk));
  }

  // Moves the paragraph being built into the document. With metPar an empty one counts too, as a
  // blank line; without it, only one that holds text, or at the end of the file a page break still
  // waiting. Tab stops and rule are those in force at this moment, not those at the start of the
  // paragraph.
  void SluitAlinea(TDoel d, bool metPar, bool einde) {
    TAlineaBouw& a = Alinea(d);
    if (!metPar && a.Stukken.empty() && !(einde && a.PaginaEindeWacht)) return;
    TRtfAlinea al;
    al.Stukken = std::move(a.Stukken);
    a.Stukken.clear();
    al.NieuwePagina = a.PaginaEindeWacht;
    a.PaginaEindeWacht = false;
    if (!stapel_.empty()) {
      al.Tabs = Stand().Tabs;
      al.Rand = Stand().Rand;
    } else {
      al.Tabs = laatsteTabs_;
      al.Rand = laatsteRand_;
    }
    OrdenTabs(al.Tabs);
    (d == TDoel::Kop ? doc_.Kop : doc_.Alineas).push_back(std::move(al));
  }

  // Reads an optional number and moves pos_ only when there is one, so a lone "-" after a word
  // stays in the text. Ten digits always fit in a long long; the range test after the loop then
  // refuses, for example, 2147483648.
  long long LeesParameter(bool& heeft) {
    heeft = false;
    bool negatief = false;
    std::size_t p = pos_;
    if (p < rtf_.size() && rtf_[p] == '-') {
      negatief = true;
      ++p;
    }
    if (p >= rtf_.size() || !IsCijfer(rtf_[p])) return 0;
    long long waarde = 0;
    int cijfers = 0;
    while (p < rtf_.size() && IsCijfer(rtf_[p])) {
      if (++cijfers > 10) throw ERtfFout("een getal in het bestand is te groot");
      waarde = waarde * 10 + (rtf_[p] - '0');
      ++p;
    }
    if (negatief) waarde = -waarde;
    if (waarde > INT32_MAX || waarde < INT32_MIN)
      throw ERtfFout("een getal in het bestand is te groot");
    heeft = true;
    pos_ = p;
    return waarde;
  }

  void LeesControle() {
    ++pos_;  // the backslash
    if (pos_ >= rtf_.size()) throw ERtfFout("het bestand houdt onverwacht op");
    const char c = rtf_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControleSymbool(c);
      return;
    }
    const std::size_t b = pos_;
    while (pos_ < rtf_.size() && IsLetter(rtf_[pos_])) {
      // Tested before the letter is taken, so 32 letters pass and the 33rd throws.
      if (static_cast<int>(pos_ - b) >= RtfMaxWoordLengte)
        throw ERtfFout("een opmaakcode is langer dan " + std::to_string(RtfMaxWoordLengte) +
                       " letters");
      ++pos_;
    }
    const std::string woord(rtf_.substr(b, pos_ - b));
    bool heeft = false;
    const long long par = LeesParameter(heeft);
    // One blank after a control word belongs to the word; a second one is text.
    if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
    // Raw bytes may contain braces and backslashes, so they are jumped over here, whatever the
    // destination, before the main loop can take them for structure.
    if (woord == "bin") {
      const long long n = heeft ? par : 0;
      if (n < 0 || static_cast<unsigned long long>(n) > rtf_.size() - pos_)
        throw ERtfFout("binaire gegevens lopen voorbij het einde van het bestand");
      pos_ += static_cast<std::size_t>(n);
      return;
    }
    ControleWoord(woord, heeft, static_cast<int>(par));
  }

  void ControleSymbool(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Teken(c);
        return;
      case '~':
        Teken('\xA0');
        return;
      case '_':
        Teken('-');
        return;
      case '\'': {
        if (pos_ + 2 > rtf_.size()) throw ERtfFout("het bestand houdt onverwacht op");
        const int h = HexWaarde(rtf_[pos_]);
        const int l = HexWaarde(rtf_[pos_ + 1]);
        if (h < 0 || l < 0) throw ERtfFout("ongeldige tekencode \\'");
        pos_ += 2;
        // For \'e9 this is 14 * 16 + 9 = 233, taken as a Windows-1252 code.
        Teken(static_cast<char>(h * 16 + l));
        return;
      }
      case '*':
        // Leaves eersteInGroep_ alone, so the word after \* still counts as the first of the
        // group.
        sterGezien_ = true;
        return;
      case '\r':
      case '\n':
        ParagraafEinde();
        return;
      default:
        return;  // \- \: \| and the like
    }
  }

  void ParagraafEinde() {
    TGroepStand& s = Stand();
    if (s.Bestemming != TBestemming::Tekst) return;
    // A field's result stays within one paragraph, so a paragraph end inside it becomes a blank.
    if (s.Resultaat) {
      Teken(' ');
      return;
    }
    SluitAlinea(s.Doel, true, false);
  }

  // Applies one control word to the top group. The order of the tests matters: destinations come
  // first, then the words that mean something else inside the font and colour tables, and only
  // then formatting. That way \f0 in the font table starts an entry instead of changing the font
  // of the text.
  void ControleWoord(const std::string& w, bool heeft, int par) {
    TGroepStand& s = Stand();
    const bool eerste = eersteInGroep_;
    eersteInGroep_ = false;
    // A control word ends the fallback text early.
    if (unicodeRest_ > 0) unicodeRest_ = 0;
    // Destinations.
    if (eerste && sterGezien_) {
      sterGezien_ = false;
      if (w == "fldinst" && s.Veld >= 0) {
        s.Bestemming = TBestemming::VeldCode;
      } else {
        s.Bestemming = TBestemming::Overslaan;
      }
      return;
    }
    sterGezien_ = false;
    // Stands before the tests below, so that a word such as \fonttbl inside a skipped group does
    // not switch reading on again.
    if (s.Bestemming == TBestemming::Overslaan) return;
    if (w == "fonttbl") {
      s.Bestemming = TBestemming::FontTabel;
      return;
    }
    if (w == "colortbl") {
      s.Bestemming = TBestemming::KleurTabel;
      doc_.Kleuren.clear();
      kleur_ = TRtfKleur{};
      return;
    }
    if (IsOverslaanBestemming(w)) {
      s.Bestemming = TBestemming::Overslaan;
      return;
    }
    if (w == "header" || w == "headerl" || w == "headerr") {
      // A later header replaces an earlier one, including text not yet closed. Tab stops and rule
      // are cleared because the group was opened with a copy of those of the body.
      doc_.Kop.clear();
      kop_ = TAlineaBouw{};
      s.Doel = TDoel::Kop;
      s.Tabs.clear();
      s.Rand = 0;
      return;
    }
    if (w == "field") {
      // Limits how deep fields can nest; entries go away as their fields close.
      if (velden_.size() >= 16) {
        s.Bestemming = TBestemming::Overslaan;
        return;
      }
      velden_.push_back(TVeldStand{});
      velden_.back().Opmaak = s.Teken;
      s.Veld = static_cast<int>(velden_.size()) - 1;
      s.VeldGroep = true;
      s.Resultaat = false;
      return;
    }
    if (w == "fldinst") {
      if (s.Veld >= 0) s.Bestemming = TBestemming::VeldCode;
      return;
    }
    if (w == "fldrslt") {
      if (s.Veld >= 0) {
        s.Resultaat = true;
        TVeldStand& v = velden_[static_cast<std::size_t>(s.Veld)];
        // Only the first \fldrslt sets the style, which SluitVeld uses for a page number without
        // result pieces.
        if (!v.HeeftOpmaak) {
          v.Opmaak = s.Teken;
          v.HeeftOpmaak = true;
        }
      }
      return;
    }
    if (s.Bestemming == TBestemming::FontTabel) {
      if (w == "f" && heeft) {
        // A new number while a name is still waiting means that the previous entry had no
        // semicolon; it is saved first.
        if (fontNummer_ >= 0 && !fontNaam_.empty()) ZetFont();
        fontNummer_ = par;
        fontNaam_.clear();
      }
      return;
    }
    if (s.Bestemming == TBestemming::KleurTabel) {
      const int v = std::clamp(par, 0, 255);
      if (w == "red") kleur_.Rood = v;
      else if (w == "green") kleur_.Groen = v;
      else if (w == "blue") kleur_.Blauw = v;
      return;
    }
    if (s.Bestemming == TBestemming::VeldCode) return;
    // Document formatting.
    if (w == "paperw" && heeft) { if (par > 0) doc_.PapierBreedte = par; return; }
    if (w == "paperh" && heeft) { if (par > 0) doc_.PapierHoogte = par; return; }
    if (w == "margl" && heeft) { doc_.MargeLinks = std::max(par, 0); return; }
    if (w == "margr" && heeft) { doc_.MargeRechts = std::max(par, 0); return; }
    if (w == "margt" && heeft) { doc_.MargeBoven = std::max(par, 0); return; }
    if (w == "margb" && heeft) { doc_.MargeOnder = std::max(par, 0); return; }
    if (w == "landscape") { doc_.Liggend = true; return; }
    // Also sets the font of the current group, so text before the first \plain or \f has it as
    // well.
    if (w == "deff" && heeft) { standaardFont_ = par; s.Teken.Font = par; return; }
    if (w == "uc") { s.UnicodeOverslaan = heeft ? std::clamp(par, 0, 8) : 1; return; }
    if (w == "u" && heeft) {
      // The parameter is a signed 16-bit number, so codes above 32767 are written as negatives:
      // -4064 becomes 61472.
      const long v = par < 0 ? par + 65536L : par;
      const char c = platform::unicodeToCp1252(static_cast<char32_t>(v));
      Teken(c);
      // Set after the character itself has gone through Teken, which would otherwise drop it as
      // fallback.
      unicodeRest_ = s.UnicodeOverslaan;
      return;
    }
    // Paragraphs.
    if (w == "par" || w == "line" || w == "row") { ParagraafEinde(); return; }
    if (w == "page") {
      if (s.Bestemming != TBestemming::Tekst || s.Resultaat) return;
      TAlineaBouw& a = Alinea(s.Doel);
      // Text before the break becomes a paragraph of its own, so "abc\page def\par" gives "abc"
      // and then "def" with NieuwePagina set.
      if (!a.Stukken.empty()) SluitAlinea(s.Doel, true, false);
      a.PaginaEindeWacht = true;
      return;
    }
    if (w == "pard") {
      s.Tabs.clear();
      s.Rand = 0;
      s.RandOnder = false;
      s.VolgendeTab = TRtfTabSoort::Links;
      // The laatste pair is cleared too, or a final paragraph without \par would get stops that
      // \pard had removed.
      laatsteTabs_.clear();
      laatsteRand_ = 0;
      return;
    }
    if (w == "tqr") { s.VolgendeTab = TRtfTabSoort::Rechts; return; }
    if (w == "tqc") { s.VolgendeTab = TRtfTabSoort::Midden; return; }
    if (w == "tql" || w == "tqdec") { s.VolgendeTab = TRtfTabSoort::Links; return; }
    if ((w == "tx" || w == "tb") && heeft) {
      if (s.Tabs.size() < 256 && par >= 0) s.Tabs.push_back(TRtfTab{par, s.VolgendeTab});
      // The kind holds for one stop: \tqr\tx5000\tx6000 gives a right stop at 5000 and a left one
      // at 6000.
      s.VolgendeTab = TRtfTabSoort::Links;
      laatsteTabs_ = s.Tabs;
      return;
    }
    if (w == "brdrb") { s.RandOnder = true; return; }
    if (w == "brdrt" || w == "brdrl" || w == "brdrr" || w == "box") { s.RandOnder = false; return; }
    // A style applies to the side named before it, so \brdrb\brdrs gives a thin rule and
    // \brdrt\brdrs none.
    if (s.RandOnder && (w == "brdrs" || w == "brdrhair" || w == "brdrdot" || w == "brdrdash")) {
      s.Rand = 1;
      laatsteRand_ = s.Rand;
      return;
    }
    if (s.RandOnder && (w == "brdrth" || w == "brdrdb" || w == "brdrtriple")) {
      s.Rand = 2;
      laatsteRand_ = s.Rand;
      return;
    }
    // Characters.
    TRtfTekenOpmaak& t = s.Teken;
    // A switch without a number or with a nonzero one is on: \b and \b1 set bold, \b0 clears it.
    const bool aan = !heeft || par != 0;
    if (w == "plain") {
      t = TRtfTekenOpmaak{};
      t.Font = standaardFont_;
      return;
    }
    if (w == "b") { t.Vet = aan; return; }
    if (w == "i") { t.Cursief = aan; return; }
    if (w == "ul") { t.Onderstreept = aan; return; }
    if (w == "ulnone") { t.Onderstreept = false; return; }
    if (w == "strike") { t.Doorgehaald = aan; return; }
    if (w == "striked") { t.DubbelDoorgehaald = aan; return; }
    if (w == "fs" && heeft) { if (par > 0 && par <= 3276) t.HalvePunten = par; return; }
    if (w == "f" && heeft) { if (par >= 0) t.Font = par; return; }
    if ((w == "highlight" || w == "cb") && heeft) { t.Achtergrond = std::max(par, 0); return; }
    // Text.
    if (w == "tab" || w == "cell") { Teken('\t'); return; }
    if (const char sym = SymboolVoor(w)) { Teken(sym); return; }
    // Every other control word changes nothing this model keeps.
  }

  std::string_view rtf_;
  std::size_t pos_ = 0;
  std::vector<TGroepStand> stapel_;
  std::vector<TVeldStand> velden_;
  TRtfDocument doc_;
  TAlineaBouw romp_;
  TAlineaBouw kop_;
  // Tab stops and rule as last set in any group, kept outside the stack because the closing
  // paragraph is made when the stack is empty.
  std::vector<TRtfTab> laatsteTabs_;
  int laatsteRand_ = 0;
  int standaardFont_ = 0;
  // -1 while no font entry is open; a name collected then is not stored.
  int fontNummer_ = -1;
  std::string fontNaam_;
  TRtfKleur kleur_;
  // Kept outside the stack, so a brace does not end the fallback text.
  int unicodeRest_ = 0;
  bool sterGezien_ = false;
  bool eersteInGroep_ = false;
};

}  // namespace

TRtfDocument LeesRtf(std::string_view rtf) {
  TLezer lezer(rtf);
  return lezer.Lees();
}
