/*
 * Turns the bytes of an import file into fields in separate steps that share no state.
 * DecodeerBestand yields one UTF-8 text, Regels cuts that into numbered Windows-1252 lines,
 * BepaalScheidingsteken picks a separator and SplitsRegel cuts one line with it. Problems travel
 * as Dutch texts in the results: a refused file has no text, while a bad line keeps its number
 * beside its reason. One UTF-8 decoder serves both the check of the whole file and the conversion
 * of each line.
 */
#include "ui/screens/tools/csv/csvtekst.h"

#include <cstdio>

#include "platform/codec1252.h"
#include "platform/shownname.h"

namespace csvimport {

namespace {

// Without the cast a signed char would make bytes from 0x80 up negative, and accented letters
// would be stripped as if they were blanks.
bool IsStrip(char c) { return static_cast<unsigned char>(c) <= 32; }

// The code point at s[i] when s holds a well-formed UTF-8 sequence there
// (shortest form, no surrogates, at most U+10FFFF); its length in n.
bool LeesUtf8(std::string_view s, std::size_t i, char32_t& cp, std::size_t& n) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    cp = c;
    n = 1;
    return true;
  }
  std::size_t len = 0;
  char32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    return false;
  }
  // A sequence cut off by the end of the text is refused before the loop reads its continuation
  // bytes.
  if (i + len > s.size()) return false;
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach. The length is set only on success, so after a failure the caller must choose its own
  // step.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  n = len;
  return true;
}

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    std::size_t n = 0;
    if (!LeesUtf8(s, i, cp, n)) return false;
    i += n;
  }
  return true;
}

}  // namespace

std::string Strip(std::string_view tekst) {
  std::size_t b = 0, e = tekst.size();
  while (b < e && IsStrip(tekst[b])) ++b;
  while (e > b && IsStrip(tekst[e - 1])) --e;
  return std::string(tekst.substr(b, e - b));
}

TBestandTekst DecodeerBestand(std::string_view bytes, const std::string& naam) {
  TBestandTekst u;
  const std::string wnaam = platform::utf8ToCp1252Shown(naam);
  if (bytes.size() > kMaxBestandGrootte) {
    u.melding = "Het bestand " + wnaam + " is groter dan 4 MB; het is niet ingelezen.";
    return u;
  }
  // Tested before the NUL bytes, because UTF-16 text with plain Latin letters is full of zero
  // bytes and would otherwise get the message that it is no text file.
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
    u.melding = "Het bestand " + wnaam + " is in UTF-16 opgeslagen; sla het op als CSV (UTF-8 of Windows-1252).";
    return u;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    u.melding = "Het bestand " + wnaam + " bevat een NUL-teken en is geen tekstbestand; het is niet ingelezen.";
    return u;
  }
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
    // Once the mark has promised UTF-8, a bad sequence refuses the file; only a file without the
    // mark falls back to Windows-1252.
    if (!IsUtf8(bytes)) {
      u.melding = "Het bestand " + wnaam + " begint als UTF-8 maar bevat ongeldige UTF-8-tekens; het is niet ingelezen.";
      return u;
    }
    u.utf8.assign(bytes);
  } else if (IsUtf8(bytes)) {
    u.utf8.assign(bytes);
  } else {
    u.utf8 = platform::cp1252ToUtf8(bytes);
  }
  u.ok = true;
  return u;
}

std::vector<TTekstRegel> Regels(std::string_view utf8) {
  std::vector<TTekstRegel> regels;
  int nummer = 0;
  std::size_t i = 0;
  // The bound includes the end itself: after a final line break one more pass sees an empty line,
  // which is dropped.
  while (i <= utf8.size()) {
    std::size_t e = i;
    while (e < utf8.size() && utf8[e] != '\r' && utf8[e] != '\n') ++e;
    ++nummer;
    const std::string_view ruw = utf8.substr(i, e - i);
    // Stripping bytes before decoding cannot cut a character, since every byte of a multi-byte
    // UTF-8 sequence is 0x80 or higher.
    const std::string gestript = Strip(ruw);
    if (!gestript.empty()) {
      TTekstRegel r;
      r.nummer = nummer;
      r.tekst.reserve(gestript.size());
      for (std::size_t k = 0; k < gestript.size();) {
        char32_t cp = 0;
        std::size_t n = 0;
        // A malformed byte is taken as U+FFFD with length 1, so the loop still advances and the
        // line becomes an error line.
        if (!LeesUtf8(gestript, k, cp, n)) {
          cp = 0xFFFD;
          n = 1;
        }
        if (platform::hasCp1252(cp) && cp != 0xFFFD) {
          r.tekst += platform::unicodeToCp1252(cp);
        } else {
          r.tekst += '?';
          // Only the first character that does not fit is named; later ones still turn into '?'.
          if (r.fout.empty()) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            r.fout = std::string("teken ") + code + " bestaat niet in Windows-1252 en kan niet worden opgeslagen";
          }
        }
        k += n;
      }
      regels.push_back(std::move(r));
    }
    if (e >= utf8.size()) break;
    // CR LF counts as one line end; otherwise each such line would raise the line number by two.
    if (utf8[e] == '\r' && e + 1 < utf8.size() && utf8[e + 1] == '\n') ++e;
    i = e + 1;
  }
  return regels;
}

char BepaalScheidingsteken(std::string_view tekst) {
  std::size_t puntkomma = 0, komma = 0, tab = 0;
  // Separators inside quoted fields count too. With 3 commas, 1 semicolon and no tab the result is
  // a comma; with 2 of each of the first two it is a semicolon.
  for (char c : tekst) {
    if (c == ';') ++puntkomma;
    else if (c == ',') ++komma;
    else if (c == '\t') ++tab;
  }
  if (puntkomma >= komma && puntkomma >= tab) return ';';
  if (komma >= puntkomma && komma >= tab) return ',';
  return '\t';
}

TVelden SplitsRegel(std::string_view regel, char sep) {
  TVelden u;
  const std::size_t n = regel.size();
  std::size_t i = 0;
  // The separator is excluded explicitly because a tab is itself a strippable code; skipping it
  // would swallow empty fields in a tab-separated line.
  const auto blanco = [&](std::size_t k) { return k < n && regel[k] != sep && IsStrip(regel[k]); };
  while (i < n) {
    std::size_t k = i;
    while (blanco(k)) ++k;
    std::string veld;
    if (k < n && regel[k] == '"') {
      ++k;
      bool gesloten = false;
      while (k < n) {
        // Two quotes in a row add one quote and the field goes on; a single one closes it. Blanks
        // between the quotes are kept, unlike those of an unquoted field.
        if (regel[k] == '"') {
          if (k + 1 < n && regel[k + 1] == '"') {
            veld += '"';
            k += 2;
            continue;
          }
          gesloten = true;
          ++k;
          break;
        }
        veld += regel[k++];
      }
      if (!gesloten) {
        u.fout = "aanhalingsteken in veld " + std::to_string(u.velden.size() + 1) + " is niet gesloten";
        return u;
      }
      while (blanco(k)) ++k;
      if (k < n && regel[k] != sep) {
        u.fout = "tekst na het sluitende aanhalingsteken in veld " + std::to_string(u.velden.size() + 1);
        return u;
      }
    } else {
      std::size_t e = k;
      while (e < n && regel[e] != sep) ++e;
      veld = Strip(regel.substr(k, e - k));
      // Only a quote that is both the first and the last one goes: Jan" becomes Jan, while a"b"
      // stays as it is.
      const std::size_t q = veld.find('"');
      if (q != std::string::npos && q + 1 == veld.size()) veld.pop_back();
      k = e;
    }
    // For "a;;" the fields are "a" and one blank: the second separator closes the empty field and
    // leaves the position at the end, which stops the loop.
    if (veld.empty()) veld = " ";
    u.velden.push_back(std::move(veld));
    // k is at a separator or at the end; a separator at the very end
    // yields no further field.
    i = k < n ? k + 1 : n;
  }
  return u;
}

}  // namespace csvimport
