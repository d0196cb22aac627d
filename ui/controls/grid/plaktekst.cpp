/*
 * Turns clipboard text into cell pieces and back, in one fixed form: Windows-1252, TAB between
 * cells and CR LF between rows. Text from outside first passes through PlakTekstVanKlembord or
 * SchoonPlakTekst. The functions that test, measure and cut it search only for TAB, CR and CR LF,
 * so they depend on that cleaning. StukNaarRuw then fits one piece to the rules of its column.
 */
#include "ui/controls/grid/plaktekst.h"

#include <algorithm>

#include "foundation/valuekinds.h"
#include "platform/codec1252.h"
#include "ui/controls/grid/celregels.h"

namespace KolSGrid {

namespace {

// Takes an unsigned char because a signed one would make the bytes from 0x80 up negative, and they
// would fail the test against 0x20.
bool Behouden(unsigned char c) { return c == '\t' || c == '\r' || c == '\n' || (c >= 0x20 && c != 0x7F); }

std::string RegeleindenCrLf(const std::string& s) {
  std::string r;
  r.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\r') {
      r += "\r\n";
      // Skips the LF of an existing pair so that it does not become a second line end: "a\r\nb\nc"
      // becomes "a\r\nb\r\nc".
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      r += "\r\n";
    } else {
      r += c;
    }
  }
  return r;
}

}  // namespace

std::string SchoonPlakTekst(std::string_view tekst) {
  std::string s;
  s.reserve(tekst.size());
  for (char c : tekst)
    if (Behouden(static_cast<unsigned char>(c))) s += c;
  return RegeleindenCrLf(s);
}

std::string PlakTekstVanKlembord(std::u16string_view tekst) {
  std::string s;
  s.reserve(tekst.size());
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    char32_t cp = tekst[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < tekst.size() && tekst[i + 1] >= 0xDC00 && tekst[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair, so that the character is judged once as a whole: D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (tekst[i + 1] - 0xDC00);
      ++i;
    }
    if (cp == '\t' || cp == '\r' || cp == '\n') {
      s += static_cast<char>(cp);
    } else if (cp >= 0x20 && cp != 0x7F && platform::hasCp1252(cp)) {
      const char c = platform::unicodeToCp1252(cp);
      if (Behouden(static_cast<unsigned char>(c))) s += c;
    }
  }
  return RegeleindenCrLf(s);
}

bool IsEnkeleWaarde(const std::string& tekst) {
  return tekst.find('\t') == std::string::npos && tekst.find('\r') == std::string::npos;
}

std::vector<TPlakStuk> SplitsPlakTekst(const std::string& tekst) {
  std::vector<TPlakStuk> stukken;
  std::size_t pos = 0;
  int rij = 0;
  while (pos < tekst.size()) {
    std::size_t eind = tekst.find("\r\n", pos);
    if (eind == std::string::npos) eind = tekst.size();
    const std::string regel = tekst.substr(pos, eind - pos);
    int kolom = 0;
    std::size_t p = 0;
    while (true) {
      const std::size_t tab = regel.find('\t', p);
      // Every line gives at least one piece, even a blank one: "a\tb\r\nc" gives a at (0,0), b at
      // (1,0) and c at column 0, row 1.
      stukken.push_back({kolom, rij, regel.substr(p, tab == std::string::npos ? std::string::npos : tab - p)});
      if (tab == std::string::npos) break;
      p = tab + 1;
      ++kolom;
    }
    ++rij;
    pos = eind + 2;
  }
  return stukken;
}

TBlokMaat PlakBlokMaat(const std::string& tekst) {
  TBlokMaat m;
  const std::size_t eersteEind = tekst.find('\r');
  const std::string eerste = tekst.substr(0, eersteEind);
  // Adds 1 for each TAB to a width that starts at 1. Later lines do not count, even when they are
  // wider.
  for (char c : eerste) m.breedte += c == '\t';
  int regels = 0;
  std::size_t pos = 0;
  while (pos < tekst.size()) {
    const std::size_t eind = tekst.find("\r\n", pos);
    ++regels;
    if (eind == std::string::npos) break;
    pos = eind + 2;
  }
  m.hoogte = std::max(regels, 1);
  return m;
}

std::string MaakPlakTekst(const std::vector<std::vector<std::string>>& rijen) {
  std::string s;
  for (const auto& rij : rijen) {
    for (std::size_t k = 0; k < rij.size(); ++k) {
      if (k) s += '\t';
      s += rij[k];
    }
    s += "\r\n";
  }
  return s;
}

TStukInvoer StukNaarRuw(const std::string& stuk, const TColObject& kolom, int maxKars) {
  TStukInvoer r;
  std::string invoer;
  wtAlgAll::MaakInvoerStr(stuk, kolom.SpecStr(), kolom.Validatie(), maxKars, kolom.Decs(), invoer);
  r.raw = StripString(invoer, kolom);
  // A piece that is empty or all blanks is not a refusal; only lost non-blank characters are.
  const bool hadTekens = stuk.find_first_not_of(' ') != std::string::npos;
  r.geweigerd = hadTekens && r.raw.find_first_not_of(' ') == std::string::npos;
  return r;
}

}  // namespace KolSGrid
