/*
 * Checks, formats and splits fiscal numbers, personal names, addresses and paths, working purely
 * on text: the path helpers do not look at the disk. No state is kept between calls. The mask and
 * the key of a fiscal number are built on its normalised form, while the spaced form starts from
 * the text as given. Names are cut into words, sorted into three parts by position and by the
 * prefix table, and then trimmed to length. The path helpers rest on the last '/' and the last
 * '.'.
 */
#include "foundation/names.h"

#include <exception>
#include <vector>

#include "foundation/padhulp_p.h"
#include "foundation/strtypes.h"

namespace {

// --- small text helpers --------------------------------------------------

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLetter(char c) { return isUpper(c) || (c >= 'a' && c <= 'z'); }

using foundation_detail::gelijkZonderHoofdletters;

// A short-string parameter or result of capacity n keeps its first n bytes.
std::string cut(const std::string& s, int n) { return StrTypes::Copy(s, 1, n); }

constexpr char kSep = '/';

}  // namespace

// ===========================================================================
// 11-test

bool ElfProef(const std::string& nummer, int /*soort*/) {
  std::string digits = StrTypes::AlleenCijfers(cut(nummer, 40));
  if (digits.empty()) return false;
  if (digits.size() == 8 || digits.size() == 7) digits = StrTypes::VulLinks(digits, '0', 9);
  if (digits.size() != 9) return false;
  long value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  // Refuses nine zeros, whose weighed sum 0 would otherwise pass the test. Nine digits stay below
  // 2^31, so value also fits where long has 32 bits.
  if (value < 1000000) return false;
  // Example 123456782: 9+16+21+24+25+24+21+16 = 156, and 156 modulo 11 is 2, the last digit. A
  // remainder of 10 equals no digit, so such a number is refused.
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += (9 - i) * (digits[i] - '0');
  return sum % 11 == digits[8] - '0';
}

bool ElfProefAlgemeen(const std::string& nummer) { return ElfProef(nummer, 0); }
bool ElfProefSoort3(const std::string& nummer) { return ElfProef(nummer, 3); }

namespace StrTypes {

// ===========================================================================
// Fiscal-number forms

std::string FiscaalNummerNorm(const std::string& nummer) {
  std::string digits = StrTypes::AlleenCijfers(cut(nummer, 15));
  if (digits.empty()) return {};
  return cut(StrTypes::VulLinks(digits, '0', 9), 15);
}

// Works on the trimmed text without filtering out the digits, so letters and points keep their
// place. The padding to nine characters keeps the substr calls within range.
std::string FiscaalNummerOpmaak(const std::string& nummer) {
  std::string s = StrTypes::TrimSpaties(cut(nummer, 15));
  if (s.empty()) return std::string(11, ' ');
  s = StrTypes::VulLinks(s, '0', 9);
  return s.substr(0, 4) + ' ' + s.substr(4, 2) + ' ' + s.substr(6, 3);
}

// Example: "12345678" is normalised to "012345678" and shown as "......678". The length test also
// covers an empty number and one with more than nine digits.
std::string FiscaalNummerMasker(const std::string& nummer) {
  std::string norm = FiscaalNummerNorm(nummer);
  if (norm.size() != 9) return ".........";
  return "......" + norm.substr(6, 3);
}

// Example: number "12345678", volgnummer 5 and tekst "A" give "012345678-05-A". Without digits in
// nummer the key starts with '-'.
std::string FiscaalNummerSleutel(const std::string& nummer, int volgnummer, const std::string& tekst) {
  return FiscaalNummerNorm(nummer) + '-' + GetalMetNullen(volgnummer, 2) + '-' + tekst;
}

// ===========================================================================
// Names and addresses

bool IsTussenvoegsel(const std::string& woord) {
  if (woord.empty()) return false;
  for (std::string_view t : TussenvoegselTabel)
    if (gelijkZonderHoofdletters(woord, t)) return true;
  return false;
}

bool IsVoorletter(const std::string& woord) {
  return woord.find('.') != std::string::npos || woord.size() == 1;
}

namespace {

// Joins the words from..to-1 with single blanks; an empty range gives an empty text, which
// splitName relies on for a missing part.
std::string joinWords(const std::vector<std::string>& w, std::size_t from, std::size_t to) {
  std::string r;
  for (std::size_t i = from; i < to; ++i) {
    if (!r.empty()) r += ' ';
    r += w[i];
  }
  return r;
}

// Fills in just the parts it finds, so the caller must pass three empty strings.
void splitName(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
               std::string& achternaam) {
  std::string s = StrTypes::Trim(naam);
  if (s.empty()) return;

  // Turns the text around at the first comma: "Jansen, J. van" becomes "J. van Jansen", which puts
  // the prefix in front of the surname, where the rules below look for it.
  std::size_t comma = s.find(',');
  if (comma != std::string::npos)
    s = StrTypes::Trim(s.substr(comma + 1)) + ' ' + StrTypes::Trim(s.substr(0, comma));

  std::vector<std::string> w;  // the words between blanks
  StrTypes::SplitsWoorden(s, w, " ");
  const std::size_t n = w.size();
  if (n == 0) return;
  if (n == 1) {
    achternaam = w[0];
    return;
  }
  // Two words: "van Dijk" gives a prefix and a surname, "Jan Dijk" gives "Jan" as initials.
  if (n == 2) {
    if (IsTussenvoegsel(w[0]))
      tussenvoegsel = w[0];
    else
      voorletters = w[0];
    achternaam = w[1];
    return;
  }

  // Three or more words: a prefix counts only between the first and the
  // last word.
  std::size_t firstMarked = 0;
  // The search starts at the second word, so firstMarked 0 can stand for "no prefix found".
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (IsTussenvoegsel(w[i])) {
      firstMarked = i;
      break;
    }

  // No prefix: the first word goes to the initials whatever it looks like, later ones while they
  // look like initials. "J. P. Smit Jansen" gives "J. P." and "Smit Jansen"; "Jan Peter Smit"
  // gives "Jan" and "Peter Smit".
  if (firstMarked == 0) {
    std::size_t i = 1;
    while (i + 1 < n && IsVoorletter(w[i])) ++i;
    voorletters = joinWords(w, 0, i);
    achternaam = joinWords(w, i, n);
    return;
  }

  // Takes the unbroken run of prefixes but leaves at least the last word as surname. In "J. van
  // der Berg" the run covers words 1 and 2, giving "J.", "van der" and "Berg".
  std::size_t endRun = firstMarked;
  while (endRun + 1 < n && IsTussenvoegsel(w[endRun])) ++endRun;
  voorletters = joinWords(w, 0, firstMarked);
  tussenvoegsel = joinWords(w, firstMarked, endRun);
  achternaam = joinWords(w, endRun, n);
}

}  // namespace

void SplitsNaam(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
                std::string& achternaam, int maxLengte) {
  // The outputs are emptied before naam is read, so naam must not be the same string as one of
  // them.
  voorletters.clear();
  tussenvoegsel.clear();
  achternaam.clear();
  try {
    splitName(naam, voorletters, tussenvoegsel, achternaam);
    voorletters = cut(StrTypes::Trim(voorletters), maxLengte);
    tussenvoegsel = cut(StrTypes::Trim(tussenvoegsel), maxLengte);
    achternaam = StrTypes::Trim(achternaam);
  } catch (const std::exception& e) {
    ToonBericht("De naam " + naam + " kon niet in voorletters, tussenvoegsel en achternaam worden gesplitst:\r\n" + e.what(),
                mtError, platform::mbOK, 0);
    achternaam = naam;
  }
}

void SplitsNaamKort(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
                    std::string& achternaam, int maxLengte) {
  // Local strings take the full parts first, so here naam may be one of the output strings. The
  // surname, which SplitsNaam leaves at full length, is cut below as well.
  std::string v, t, a;
  SplitsNaam(naam, v, t, a, maxLengte);
  voorletters = cut(v, 50);
  tussenvoegsel = cut(t, 50);
  achternaam = cut(a, 50);
}

std::string VoegNaamSamen(std::string_view deel1, std::string_view deel2, std::string_view deel3) {
  // With an empty deel1 the text starts with a blank, which the final trim removes: "", "van",
  // "Dijk" gives "van Dijk".
  std::string r(deel1);
  r += ' ';
  if (!deel2.empty()) {
    r += deel2;
    r += ' ';
  }
  r += deel3;
  return StrTypes::TrimSpaties(r);
}

std::string AdresRegel(const std::string& straat, const std::string& huisnummer, const std::string& toevoeging) {
  return straat + ' ' + huisnummer + toevoeging;
}

bool PostcodeGeldig(const std::string& tekst) {
  // Characters other than digits and capitals are dropped before the test: "1234 AB" passes, while
  // "1234 ab" leaves four characters and fails.
  std::string s;
  for (char c : tekst)
    if (isDigit(c) || isUpper(c)) s += c;
  return s.size() == 6 && s[0] >= '1' && s[0] <= '9' && isDigit(s[1]) && isDigit(s[2]) && isDigit(s[3]) &&
         isUpper(s[4]) && isUpper(s[5]);
}

bool EmailGeldig(const std::string& tekst) {
  if (tekst.size() < 6) return false;
  if (tekst.find(' ') != std::string::npos) return false;
  std::size_t at = tekst.find('@');
  if (at == std::string::npos || tekst.find('@', at + 1) != std::string::npos) return false;
  if (at < 1) return false;  // position 2 or later (1-based)
  std::string domain = tekst.substr(at + 1);
  std::size_t dot = domain.rfind('.');
  if (dot == std::string::npos || dot < 1) return false;
  return domain.size() - dot - 1 >= 2;
}

// ===========================================================================
// Paths and file names

std::string Extensie(const std::string& naam) {
  std::size_t dot = naam.rfind('.');
  if (dot == std::string::npos || dot + 1 == naam.size()) return {};
  // A '.' in a folder name is no extension: "map.d/bestand" gives an empty result.
  std::size_t sep = naam.rfind(kSep);
  if (sep != std::string::npos && sep > dot) return {};
  return naam.substr(dot + 1);
}

std::string ZonderExtensie(const std::string& naam) {
  std::size_t dot = naam.rfind('.');
  if (dot == std::string::npos) return naam;
  std::size_t sep = naam.rfind(kSep);
  if (sep != std::string::npos && sep > dot) return naam;
  // Also removes a '.' at the very end: "naam." gives "naam", although Extensie finds no extension
  // there.
  return naam.substr(0, dot);
}

// Compares just the beginning of the extension but removes it whole: "htm" turns "index.html" into
// "index".
std::string ZonderBepaaldeExtensie(const std::string& naam, const std::string& extensie) {
  std::string wanted = extensie;
  if (!wanted.empty() && wanted[0] == '.') wanted.erase(0, 1);
  std::string ext = Extensie(naam);
  if (ext.size() < wanted.size() || !gelijkZonderHoofdletters(std::string_view(ext).substr(0, wanted.size()), wanted))
    return naam;
  return ZonderExtensie(naam);
}

std::string PadVan(const std::string& naam) {
  std::size_t sep = naam.rfind(kSep);
  if (sep == std::string::npos) return {};
  // The '/' stays with the folder part, so PadVan followed by NaamVan restores the path as long as
  // the name fits in 255 characters.
  return naam.substr(0, sep + 1);
}

std::string NaamVan(const std::string& naam) {
  std::size_t sep = naam.rfind(kSep);
  std::string r = sep == std::string::npos ? naam : naam.substr(sep + 1);
  return cut(r, 255);
}

bool PadGeldig(const std::string& pad) {
  if (pad.empty()) return true;
  for (char ch : pad) {
    // Where char is signed, accented Windows-1252 letters are negative and would fail the test
    // below 32 without this cast.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 32 || c == 127) return false;
    switch (ch) {
      case '"':
      case '*':
      case '<':
      case '>':
      case '?':
      case '|':
      case '\\':
        return false;
      default:
        break;
    }
  }
  // A double '/' only at the start (the root of a network share).
  if (pad.find("//", 1) != std::string::npos) return false;
  // A Windows drive ("C:", "C:/data") has no meaning here.
  if (pad.size() >= 2 && isAsciiLetter(pad[0]) && pad[1] == ':') return false;
  return true;
}

std::string StationScheiding(const std::string& station) { return station.empty() ? std::string() : ":"; }

std::string VoegSlashToe(const std::string& dir) {
  if (dir.empty()) return {};
  // Example: "data" becomes "/data/"; a lone "/" serves as both first and last character and stays
  // as it is.
  std::string r = dir;
  if (r[0] != kSep) r.insert(r.begin(), kSep);
  if (r.back() != kSep) r += kSep;
  return r;
}

std::string VoegSlashToeOokStation(const std::string& dir) { return VoegSlashToe(dir); }

std::string StationMetSlash(const std::string& pad) {
  // The drive part of a path here is only the root of a network share,
  // "//server/share"; a path that is exactly that gets its slash.
  if (pad.size() < 5 || pad.compare(0, 2, "//") != 0) return pad;
  // The checks below leave the path alone when the server name is empty ("///x"), when the share
  // is missing ("//server/") or when another '/' follows the share. "//server/share" becomes
  // "//server/share/".
  std::size_t server = pad.find(kSep, 2);
  if (server == std::string::npos || server == 2 || server + 1 == pad.size()) return pad;
  if (pad.find(kSep, server + 1) != std::string::npos) return pad;
  return pad + kSep;
}

std::string ZonderSlash(const std::string& pad) {
  if (!pad.empty() && pad.back() == kSep) return pad.substr(0, pad.size() - 1);
  return pad;
}

}  // namespace StrTypes
