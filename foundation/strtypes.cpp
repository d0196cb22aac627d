// Texts and numbers of the unit StrTypes.
#include "foundation/strtypes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "foundation/accents.h"

namespace StrTypes {

const TFormatSettings NlFormatSettings{};

// ---------------------------------------------------------------------------
// TekenSet

TekenSet::TekenSet(std::string_view leden) {
  // Where char is signed, a byte above 127 would be a negative index without the cast.
  for (char c : leden) bits_.set(static_cast<unsigned char>(c));
}

TekenSet TekenSet::Bereik(unsigned char van, unsigned char tot) {
  TekenSet s;
  // The counter is wider than unsigned char on purpose: with tot = 255 a byte counter would wrap
  // to 0 and the loop would not end. When van is above tot the set stays empty.
  for (unsigned c = van; c <= tot; ++c) s.bits_.set(c);
  return s;
}

TekenSet TekenSet::operator+(const TekenSet& o) const {
  TekenSet s;
  s.bits_ = bits_ | o.bits_;
  return s;
}

TekenSet TekenSet::operator-(const TekenSet& o) const {
  TekenSet s;
  s.bits_ = bits_ & ~o.bits_;
  return s;
}

// Flips membership of every byte value, control characters included.
TekenSet TekenSet::Complement() const {
  TekenSet s;
  s.bits_ = ~bits_;
  return s;
}

// ---------------------------------------------------------------------------
// Message box

int ToonBericht(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons knoppen,
                int helpContext) {
  return platform::messages().show(tekst, soort, knoppen, helpContext);
}

// ---------------------------------------------------------------------------
// Words and tokens

namespace {

// The next word at or after position i (0-based): false when there is none;
// else begin is where it starts and i where it ends.
bool VolgendWoord(const std::string& tekst, const TekenSet& scheidingstekens, std::size_t& i,
                  std::size_t& begin) {
  // Skips a whole run of separators first, so no word is ever empty. On return i stands on the
  // separator after the word, or at the end, which is where the next call resumes: "a,,b" split on
  // ',' gives 0..1 and then 3..4.
  const std::size_t len = tekst.size();
  while (i < len && scheidingstekens.Bevat(tekst[i])) ++i;
  if (i >= len) return false;
  begin = i;
  while (i < len && !scheidingstekens.Bevat(tekst[i])) ++i;
  return true;
}

}  // namespace

// Counts from 1. A number below 1 or beyond the last word gives ''. Adjacent separators count as
// one, so word 2 of "a,,b" is "b".
std::string WoordNr(int n, const std::string& tekst, const TekenSet& scheidingstekens) {
  if (n < 1) return {};
  int woord = 0;
  std::size_t i = 0, begin = 0;
  while (VolgendWoord(tekst, scheidingstekens, i, begin))
    if (++woord == n) return tekst.substr(begin, i - begin);
  return {};
}

// Appends to lijst without clearing it, so a caller that reuses a list must empty it first.
void SplitsWoorden(const std::string& tekst, TStrings& lijst, const TekenSet& scheidingstekens) {
  std::size_t i = 0, begin = 0;
  while (VolgendWoord(tekst, scheidingstekens, i, begin)) lijst.push_back(tekst.substr(begin, i - begin));
}

// Filters the text to the allowed characters, cuts it at the separator, and appends the trimmed
// parts that are not empty. With digits allowed and ';' as separator, "12; a3;;4" is filtered to
// "12;3;;4" and adds "12", "3" and "4".
void SplitsInLijst(const std::string& tekst, char scheidingsteken, TStrings& lijst,
                   const TekenSet& toegestaan) {
  TekenSet set = toegestaan;
  // The separator has to survive the filter even if toegestaan lacks it; otherwise all parts would
  // run together.
  set.VoegToe(scheidingsteken);
  TcodeString code;
  code.Scheidingsteken = scheidingsteken;
  code.ZetTekst(AlleenTekens(tekst, set));
  bool einde = false;
  std::string deel;
  for (;;) {
    code.VolgendDeel(einde, deel);
    // einde comes with an empty deel one call after the last part, so it is tested before deel is
    // used.
    if (einde) break;
    deel = Trim(deel);
    if (!deel.empty()) lijst.push_back(deel);
  }
}

// Positie counts from 1, so setting a new text also restarts the walk.
void TcodeString::ZetTekst(const std::string& tekst) {
  Tekst = tekst;
  Positie = 1;
}

// Hands out one part per call and keeps empty parts between separators, unlike VolgendWoord. A
// separator at the very end yields no extra part: "a;;b;" gives "a", "", "b" and then einde.
void TcodeString::VolgendDeel(bool& einde, std::string& deel) {
  const int len = static_cast<int>(Tekst.size());
  if (Positie < 1) Positie = 1;
  if (Positie > len) {
    einde = true;
    deel.clear();
    return;
  }
  einde = false;
  const std::size_t begin = static_cast<std::size_t>(Positie - 1);
  const std::size_t sep = Tekst.find(Scheidingsteken, begin);
  if (sep == std::string::npos) {
    deel = Tekst.substr(begin);
    Positie = len + 1;
  } else {
    deel = Tekst.substr(begin, sep - begin);
    // sep counts from 0 and Positie from 1: one step converts, the other moves past the separator.
    Positie = static_cast<int>(sep) + 2;
  }
}

// ---------------------------------------------------------------------------
// Padding, alignment and trimming

std::string VulRechts(const std::string& tekst, char teken, int veldlengte) {
  // Pads but never shortens. The test for a positive width comes before the cast, because a
  // negative width would turn into a huge size.
  std::string s = tekst;
  if (veldlengte > 0 && s.size() < static_cast<std::size_t>(veldlengte))
    s.append(static_cast<std::size_t>(veldlengte) - s.size(), teken);
  return s;
}

std::string VulLinks(const std::string& tekst, char teken, int veldlengte) {
  if (veldlengte > 0 && tekst.size() < static_cast<std::size_t>(veldlengte))
    return std::string(static_cast<std::size_t>(veldlengte) - tekst.size(), teken) + tekst;
  return tekst;
}

std::string VoorloopNullen(const std::string& tekst, int veldlengte) {
  return VulLinks(tekst, '0', veldlengte);
}
std::string RechtsUitlijnen(const std::string& tekst, int veldlengte) {
  return VulLinks(tekst, ' ', veldlengte);
}
std::string LinksUitlijnen(const std::string& tekst, int veldlengte) {
  return VulRechts(tekst, ' ', veldlengte);
}
std::string GetalMetNullen(long long getal, int veldlengte) {
  return VulLinks(GetalStr(getal), '0', veldlengte);
}
std::string Spaties(int n) { return n <= 0 ? std::string() : std::string(static_cast<std::size_t>(n), ' '); }

// Strips control characters as well as blanks at both ends. The cast to unsigned char keeps bytes
// above 127, such as accented letters, from comparing as negative and being stripped. TrimSpaties
// below removes blanks only.
std::string Trim(const std::string& tekst) {
  std::size_t b = 0, e = tekst.size();
  while (b < e && static_cast<unsigned char>(tekst[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(tekst[e - 1]) <= ' ') --e;
  return tekst.substr(b, e - b);
}

// Trims before cutting, so the cut itself can leave a blank at the end: "ab cd" with n = 3 gives
// "ab ".
std::string TrimKort(const std::string& tekst, int n) { return Copy(Trim(tekst), 1, n); }

// Gives exactly n - 1 characters, padded or cut as needed: "ab" with n = 5 becomes "ab" plus two
// blanks. An n of 1 or less leaves no room and gives ''.
std::string VastVeld(const std::string& tekst, int n) {
  if (n <= 1) return {};
  return Copy(VulRechts(tekst, ' ', n), 1, n - 1);
}

std::string TrimLinks(const std::string& tekst) {
  const std::size_t b = tekst.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : tekst.substr(b);
}
std::string TrimRechts(const std::string& tekst) {
  const std::size_t e = tekst.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : tekst.substr(0, e + 1);
}
std::string TrimSpaties(const std::string& tekst) { return TrimLinks(TrimRechts(tekst)); }

// Changes a to z only and keeps the length; accented letters stay as they are, whatever the
// locale.
std::string Hoofdletters(const std::string& tekst) {
  std::string s = tekst;
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
std::string KleineLetters(const std::string& tekst) {
  std::string s = tekst;
  for (char& c : s) c = KleineLetter(c);
  return s;
}
char KleineLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string UnderscoreNaarSpatie(const std::string& tekst) {
  std::string s = tekst;
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}
std::string SpatieNaarUnderscore(const std::string& tekst) {
  std::string s = tekst;
  std::replace(s.begin(), s.end(), ' ', '_');
  return s;
}

// index counts from 1; a lower one is raised to 1 without shortening n. A start past the end or an
// n of 0 or less gives '', and an n that is too large stops at the end: Copy("abc", 2, 9) is "bc".
std::string Copy(const std::string& tekst, int index, int n) {
  if (index < 1) index = 1;
  if (n <= 0 || static_cast<std::size_t>(index) > tekst.size()) return {};
  return tekst.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(n));
}

// ---------------------------------------------------------------------------
// Character filters, search and predicates

std::string AlleenTekens(const std::string& tekst, const TekenSet& toegestaan) {
  std::string s;
  s.reserve(tekst.size());
  for (char c : tekst)
    if (toegestaan.Bevat(c)) s.push_back(c);
  return s;
}

std::string AlleenCijfers(const std::string& tekst) { return AlleenTekens(tekst, TekenSet::Cijfers()); }

// Positions count from 1, which leaves 0 free for "not found". An empty deel also gives 0, where
// std::string::find would report a match at the start.
int Pos(const std::string& deel, const std::string& tekst) {
  if (deel.empty()) return 0;
  const std::size_t p = tekst.find(deel);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

int PosOfMinEen(const std::string& deel, const std::string& tekst) {
  const int p = Pos(deel, tekst);
  return p == 0 ? -1 : p;
}

int LaatstePos(const std::string& deel, const std::string& tekst) {
  if (deel.empty()) return 0;
  const std::size_t p = tekst.rfind(deel);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// Ignores the case of a to z and blanks at the ends of both texts. If either is empty after that,
// the answer is false, so an empty search text matches nothing.
bool KomtVoorIn(const std::string& deel, const std::string& tekst) {
  const std::string d = KleineLetters(TrimSpaties(deel));
  const std::string t = KleineLetters(TrimSpaties(tekst));
  if (d.empty() || t.empty()) return false;
  return t.find(d) != std::string::npos;
}

// Removes the first occurrence only, whatever its case. The position is found in lower-case copies
// and used in the original, which works because KleineLetters changes byte for byte and keeps the
// length. Blanks around the part stay: "bv" taken from "x BV y" leaves two blanks between x and y.
std::string VerwijderDeel(const std::string& deel, const std::string& tekst) {
  const int p = Pos(KleineLetters(deel), KleineLetters(tekst));
  if (p == 0) return tekst;
  std::string s = tekst;
  s.erase(static_cast<std::size_t>(p - 1), deel.size());
  return s;
}

// The filter keeps digits and a to z only, so it must run last: capitals that had not been lowered
// yet, or accented letters not yet replaced, would drop out of the key.
std::string ZoekNorm(const std::string& tekst) {
  static const TekenSet kToegestaan = TekenSet::Cijfers() + TekenSet::Bereik('a', 'z');
  return AlleenTekens(KleineLetters(Accents::ZonderAccenten(tekst)), kToegestaan);
}

// Two texts that both normalise to '' count as the same, whereas BevatZoekTekst answers false for
// an empty key.
bool ZelfdeZoekTekst(const std::string& a, const std::string& b) { return ZoekNorm(a) == ZoekNorm(b); }

bool BevatZoekTekst(const std::string& deel, const std::string& tekst) {
  return KomtVoorIn(ZoekNorm(deel), ZoekNorm(tekst));
}

bool IsGevuld(const std::string& tekst) { return !tekst.empty(); }
bool NietNul(long long n) { return n != 0; }

// Looks at the first four characters only; more may follow, so "1234ab" passes.
bool VierCijfers(const std::string& tekst) {
  if (tekst.size() < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (tekst[i] < '0' || tekst[i] > '9') return false;
  return true;
}

// A list holding only blank lines counts as having no text.
bool LijstHeeftTekst(const TStrings& lijst) {
  for (const auto& r : lijst)
    if (!Trim(r).empty()) return true;
  return false;
}

std::int32_t Max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
std::int32_t Min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
std::int32_t NietNegatief(std::int32_t x) { return x > 0 ? x : 0; }
long double MaxExt(long double a, long double b) { return a > b ? a : b; }
long double MinExt(long double a, long double b) { return a < b ? a : b; }

// ---------------------------------------------------------------------------
// Numbers

std::string GetalStr(long long n) { return std::to_string(n); }

namespace {

// A 32-bit integer of a text: leading blanks, a sign,
// decimal digits or '$' and hexadecimal digits. Returns 0 on success or the
// 1-based position of the first bad character.
int ValInt32(const std::string& s, std::int32_t& uit) {
  // Leaves uit untouched on an error. Only leading blanks are skipped: "12 " fails at position 3,
  // so callers that expect trailing blanks trim first.
  const std::size_t len = s.size();
  std::size_t i = 0;
  while (i < len && s[i] == ' ') ++i;
  bool neg = false;
  if (i < len && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < len && s[i] == '$') {
    hex = true;
    ++i;
  }
  // An empty text, a lone sign or a lone '$' has no digits; the position reported is one past the
  // end.
  if (i >= len) return static_cast<int>(i) + 1;
  // Held in 64 bits and checked after each digit, so the range test sees the true value before
  // anything can overflow.
  std::int64_t v = 0;
  for (; i < len; ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return static_cast<int>(i) + 1;
    if (hex) {
      v = v * 16 + d;
      // Hexadecimal may fill all 32 bits; the cast below then reads it as signed, so "$FFFFFFFF"
      // gives -1.
      if (v > 0xFFFFFFFFLL) return static_cast<int>(i) + 1;
    } else {
      v = v * 10 + d;
      // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
      if (v > (neg ? 2147483648LL : 2147483647LL)) return static_cast<int>(i) + 1;
    }
  }
  if (hex) {
    std::int32_t r = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    // Negated as unsigned, because negating the lowest 32-bit integer as signed would overflow.
    uit = neg ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(r)) : r;
  } else {
    uit = static_cast<std::int32_t>(neg ? -v : v);
  }
  return 0;
}

// A number as sign, significant decimal digits and decimal exponent: the
// value is 0.d1d2d3... x 10^exp. Zero has no digits.
struct Decimaal {
  // For example, 12.5 has digits "125" and exp 2, and 0.05 has digits "5" and exp -1.
  bool neg = false;
  std::string digits;
  int exp = 0;
};

Decimaal UitWetenschappelijk(bool neg, const char* b, const char* e) {
  // b..e holds "d.ddde+XX" or "de+XX".
  Decimaal d;
  d.neg = neg;
  const char* p = b;
  for (; p < e && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  int ex = 0;
  // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to read.
  if (p < e) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), e, ex);
  // The point moves from behind the first digit to before it, which raises the exponent by one:
  // "1.25e+01" becomes 0.125 x 10^2.
  d.exp = ex + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Zero gets one fixed form, no digits and exp 0, which the rounding and formatting code relies
  // on.
  if (d.digits.empty()) d.exp = 0;
  return d;
}

// 18 significant digits of an extended value, the precision of every
// number text of this program.
Decimaal Decimaal18(long double x) {
  char buf[64];
  const bool neg = std::signbit(x);
  // 17 digits after the point plus the one before it make 18. The sign is taken apart with
  // signbit, which also sees it on -0.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  return UitWetenschappelijk(neg, buf, r.ptr);
}

// The shortest digits that read back as the same double.
Decimaal DecimaalKort(double x) {
  // Starting from the shortest digits makes rounding follow the number as people write it: 1.005
  // with two decimals becomes 1.01, although the stored binary value lies just below 1.005.
  char buf[64];
  const bool neg = std::signbit(x);
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  return UitWetenschappelijk(neg, buf, r.ptr);
}

// Rounds half away from zero so that `decimalen` decimals remain.
void RondDecimalen(Decimaal& d, int decimalen) {
  // The number of digits that remain, counted from the first significant one. For 12.345 with two
  // decimals exp is 2, so keep is 4; the fifth digit, '5', rounds "1234" up to "1235".
  const long keep = static_cast<long>(d.exp) + decimalen;
  if (static_cast<long>(d.digits.size()) <= keep) return;
  // The first digit lies more than one place beyond the last decimal, so the value is under a
  // tenth of a unit there and becomes zero. A keep of 0 goes on, for its first digit can still
  // round up: 0.6 without decimals becomes 1.
  if (keep < 0) {
    d.digits.clear();
    d.exp = 0;
    return;
  }
  const bool omhoog = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (omhoog) {
    int i = static_cast<int>(keep) - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // Every kept digit was a 9, or none was kept. For 9.99 with one decimal, "99" turns into
      // "00", gets a '1' in front, and exp goes from 1 to 2: 10.0.
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exp = 0;
}

// Fixed notation of an already rounded number.
std::string VastFormaat(const Decimaal& d, int decimalen, char scheidingsteken) {
  std::string s;
  // A value rounded to zero has no digits left and so loses its sign: -0.001 with two decimals
  // shows as "0,00".
  if (d.neg && !d.digits.empty()) s.push_back('-');
  // Positions outside the stored digits read as '0', which supplies both the zeros after the point
  // and those at the end. For 0.05 with two decimals, exp is -1 and positions -1 and 0 give "05".
  auto digit = [&](long i) -> char {
    return (i >= 0 && i < static_cast<long>(d.digits.size())) ? d.digits[static_cast<std::size_t>(i)] : '0';
  };
  if (d.exp <= 0) {
    s.push_back('0');
  } else {
    for (long i = 0; i < d.exp; ++i) s.push_back(digit(i));
  }
  if (decimalen > 0) {
    s.push_back(scheidingsteken);
    for (long i = 0; i < decimalen; ++i) s.push_back(digit(d.exp + i));
  }
  return s;
}

std::string NietEindig(long double x) {
  // Must come first: a comparison with NaN is false, so it would otherwise be shown as "INF".
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

[[noreturn]] void GeenGetal(const std::string& tekst) {
  throw platform::EConvertError("'" + tekst + "' is not a valid floating point value");
}

}  // namespace

// On failure n holds the position of the first bad character, not a value, counted in the trimmed
// text: " 12x" gives false with n = 3. Check the result before using n.
bool TekstNaarInt(const std::string& tekst, std::int32_t& n) {
  std::int32_t v = 0;
  const int code = ValInt32(Trim(tekst), v);
  if (code != 0) {
    n = code;
    return false;
  }
  n = v;
  return true;
}

// Any error gives 0, so a bad text and a real zero look alike. The text is not trimmed here: a
// trailing blank also leads to 0.
std::int32_t TekstNaarIntDef(const std::string& tekst) {
  std::int32_t v = 0;
  return ValInt32(tekst, v) == 0 ? v : 0;
}

// Reads leniently: characters that are no digits are skipped, and the first comma or dot ends the
// number, so "-1 200,50" gives -1200. A minus counts only as the first character after trimming,
// and a text without digits gives 0.
std::int64_t TekstNaarInt64(const std::string& tekst) {
  const std::string t = Trim(tekst);
  std::uint64_t v = 0;
  bool cijfers = false;
  for (char c : t) {
    if (c == ',' || c == '.') break;
    if (c < '0' || c > '9') continue;
    cijfers = true;
    // Tested before the multiplication, so that v * 10 plus the digit cannot pass the largest
    // 64-bit integer; a larger number raises EConvertError.
    if (v > (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - (c - '0')) / 10)
      throw platform::EConvertError("'" + tekst + "' is not a valid integer value");
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!cijfers) return 0;
  const std::int64_t r = static_cast<std::int64_t>(v);
  return (!t.empty() && t[0] == '-') ? -r : r;
}

// Checks the text by hand while copying it into norm, then lets from_chars convert it independent
// of the locale. The comma is the only decimal sign and a dot is refused. "+1,5E3" becomes
// "1.5e3", which is 1500; the plus is dropped because from_chars does not read one.
long double TekstNaarFloat(const std::string& tekst) {
  const std::string t = Trim(tekst);
  std::size_t i = 0;
  const std::size_t len = t.size();
  std::string norm;  // the same number in the form from_chars reads
  if (i < len && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') norm.push_back('-');
    ++i;
  }
  std::size_t heel = 0, frac = 0;
  int significant = 0;  // integer digits after leading zeros
  bool voorloop = true;
  while (i < len && t[i] >= '0' && t[i] <= '9') {
    if (t[i] != '0') voorloop = false;
    if (!voorloop) ++significant;
    norm.push_back(t[i++]);
    ++heel;
  }
  if (i < len && t[i] == ',') {
    ++i;
    norm.push_back('.');
    while (i < len && t[i] >= '0' && t[i] <= '9') {
      norm.push_back(t[i++]);
      ++frac;
    }
  }
  // One digit on either side of the comma is enough: ",5" and "5," are both numbers, a lone "," is
  // not.
  if (heel + frac == 0) GeenGetal(tekst);
  long exponent = 0;
  if (i < len && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    norm.push_back('e');
    bool expNeg = false;
    if (i < len && (t[i] == '+' || t[i] == '-')) {
      expNeg = t[i] == '-';
      norm.push_back(t[i++]);
    }
    std::size_t n = 0;
    while (i < len && t[i] >= '0' && t[i] <= '9') {
      // Stops growing once it reaches 100000, so a long row of exponent digits cannot overflow it.
      // norm still receives all of them.
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
      norm.push_back(t[i++]);
      ++n;
    }
    if (n == 0) GeenGetal(tekst);
    if (expNeg) exponent = -exponent;
  }
  // Whatever is left over, such as a dot, a second comma or a unit, makes the whole text invalid.
  if (i != len) GeenGetal(tekst);
  long double v = 0;
  const auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small becomes zero; too large is no number the program can hold.
    if (significant + exponent <= 0) return norm[0] == '-' ? -0.0L : 0.0L;
    GeenGetal(tekst);
  }
  if (r.ec != std::errc() || r.ptr != norm.data() + norm.size()) GeenGetal(tekst);
  return v;
}

void FloatMetScheiding(int decimalen, char scheidingsteken, std::string& result, long double x) {
  result = FloatMetScheiding(decimalen, scheidingsteken, x);
}

std::string FloatMetScheiding(int decimalen, char scheidingsteken, long double x) {
  // Handled before Decimaal18, whose digit parsing expects a finite number.
  if (!std::isfinite(x)) return NietEindig(x);
  decimalen = std::clamp(decimalen, 0, 18);
  Decimaal d = Decimaal18(x);
  // From 10^18 upward exp exceeds 18. The number of decimals no longer counts then: 1.5 x 10^20
  // with a comma gives "1,5E+20". Zero has exp 0 and cannot get here, so digits[0] exists.
  if (d.exp > 18) {
    // More integer digits than the precision: scientific notation.
    std::string s;
    if (d.neg) s.push_back('-');
    s.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      s.push_back(scheidingsteken);
      s.append(d.digits, 1, std::string::npos);
    }
    s += "E+" + std::to_string(d.exp - 1);
    return s;
  }
  RondDecimalen(d, decimalen);
  return VastFormaat(d, decimalen, scheidingsteken);
}

std::string GetalMetKomma(double x, int veldlengte, int decimalen) {
  std::string s;
  if (!std::isfinite(x)) {
    s = NietEindig(x);
  } else {
    decimalen = std::clamp(decimalen, 0, 18);
    // Uses the shortest digits of the double, where FloatMetScheiding works from 18 digits; the
    // two can therefore round a borderline value differently.
    Decimaal d = DecimaalKort(x);
    RondDecimalen(d, decimalen);
    s = VastFormaat(d, decimalen, ',');
  }
  s = RechtsUitlijnen(s, veldlengte);
  if (s.size() > 15) s.resize(15);
  return s;
}

namespace {

// The thousands separators of IntMetPunten and Int64MetPunten.
std::string MetPunten(long long getal, int veldlengte, bool derde) {
  std::string s = GetalStr(getal);
  const bool neg = getal < 0;
  // A number that already fills its field gets no dots: 1234 in width 4 stays "1234". This also
  // returns for a width of 0 or less, so the cast further down sees a positive value.
  if (s.size() >= static_cast<std::size_t>(std::max(veldlengte, 0))) return s;
  // True when s has n characters without counting a minus sign; dots inserted earlier do count.
  const auto lang = [&](std::size_t n) { return s.size() > n || (s.size() == n && !neg); };
  if (lang(4)) s.insert(s.size() - 3, 1, '.');
  if (s.size() < static_cast<std::size_t>(veldlengte)) {
    // Both tests are made before either insertion, since each dot lengthens s. The 8 stands for
    // seven digits plus the first dot: 1234567 in width 9 goes through "1234.567" to "1.234.567".
    const bool tweede = lang(8);
    const bool nogEen = derde && lang(11);
    if (tweede) s.insert(s.size() - 7, 1, '.');
    if (nogEen) s.insert(s.size() - 11, 1, '.');
  }
  return RechtsUitlijnen(s, veldlengte);
}

}  // namespace

std::string IntMetPunten(std::int32_t getal, int veldlengte) { return MetPunten(getal, veldlengte, false); }

std::string Int64MetPunten(std::int64_t getal, int veldlengte) { return MetPunten(getal, veldlengte, true); }

// Expects a dot as decimal sign and swaps the roles: "-1234567.5" becomes "-1.234.567,5". The
// characters are grouped as they stand, without a check that they are digits.
std::string PuntenInGetal(const std::string& tekst) {
  if (tekst.size() < 4) return tekst;
  std::string heel = tekst, dec;
  bool metDecimalen = false;
  const std::size_t punt = tekst.find('.');
  if (punt != std::string::npos) {
    heel = tekst.substr(0, punt);
    dec = tekst.substr(punt + 1);
    metDecimalen = true;
  }
  // Set aside so that it does not count as a digit; otherwise "-123" would get a dot right after
  // the minus.
  std::string teken;
  if (!heel.empty() && (heel[0] == '-' || heel[0] == '+')) {
    teken = heel.substr(0, 1);
    heel.erase(0, 1);
  }
  std::string gegroepeerd;
  const std::size_t n = heel.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A dot goes where a multiple of three digits remains: with seven digits, before the second
    // and the fifth.
    if (i > 0 && (n - i) % 3 == 0) gegroepeerd.push_back('.');
    gegroepeerd.push_back(heel[i]);
  }
  std::string s = teken + gegroepeerd;
  if (metDecimalen) s += "," + dec;
  return s;
}

long double PuntTekstNaarFloat(const std::string& tekst) {
  // An empty text is zero here, where TekstNaarFloat would raise.
  if (tekst.empty()) return 0.0L;
  std::string s = tekst;
  // TekstNaarFloat takes only a comma. All dots are replaced, so a text with two of them, like
  // "1.2.3", still raises there.
  std::replace(s.begin(), s.end(), '.', ',');
  return TekstNaarFloat(s);
}

// ---------------------------------------------------------------------------
// Versions

void NormaliseerVersie(const std::string& tekst, std::string& result) {
  // Keeps digits and dots, at most three parts, and writes an empty part as "0": "v1..2b3" is
  // filtered to "1..23" and becomes "1.0.23". Parts that are absent are not added, so "5" stays
  // "5", while an empty text gives "0".
  static const TekenSet kVersie = TekenSet::Cijfers() + TekenSet(".");
  const std::string t = AlleenTekens(tekst, kVersie);
  // Starts with one empty part, so that back() is valid for the first character.
  std::vector<std::string> delen(1);
  for (char c : t) {
    if (c == '.') {
      if (delen.size() == 3) break;  // a third dot ends the text
      delen.emplace_back();
    } else {
      delen.back().push_back(c);
    }
  }
  result.clear();
  for (std::size_t i = 0; i < delen.size(); ++i) {
    if (i > 0) result.push_back('.');
    result += delen[i].empty() ? "0" : delen[i];
  }
}

std::string NormaliseerVersie(const std::string& tekst) {
  std::string r;
  NormaliseerVersie(tekst, r);
  return r;
}

void SplitsVersie(const std::string& tekst, int& a, int& b, int& c, int& d) {
  int* delen[4] = {&a, &b, &c, &d};
  // Cleared first because the loop stops at the last part present: "1.2" gives 1, 2, 0, 0. A part
  // that is no number is 0 as well, and anything after the fourth is ignored.
  for (int* p : delen) *p = 0;
  std::size_t begin = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t punt = tekst.find('.', begin);
    const std::string deel = tekst.substr(begin, punt == std::string::npos ? std::string::npos : punt - begin);
    *delen[i] = TekstNaarIntDef(Trim(deel));
    if (punt == std::string::npos) break;
    begin = punt + 1;
  }
}

int VergelijkVersie(const std::string& a, const std::string& b) {
  int x[4], y[4];
  SplitsVersie(a, x[0], x[1], x[2], x[3]);
  SplitsVersie(b, y[0], y[1], y[2], y[3]);
  for (int i = 0; i < 4; ++i) {
    if (x[i] < y[i]) return -1;
    if (x[i] > y[i]) return 1;
  }
  return 0;
}

// The two decimals are two version parts: 3.12 is written "3.12" and gets a dot before its last
// digit, "3.1.2". A final zero is dropped instead, so 3.10 gives "3.1" and 3.00 gives "3.0".
void VersieNaarTekst(long double x, std::string& result) {
  std::string s = FloatMetScheiding(2, '.', x);
  if (!s.empty() && s.back() == '0')
    s.pop_back();
  else if (!s.empty())
    s.insert(s.size() - 1, 1, '.');
  result = s;
}

std::string VersieNaarTekst(long double x) {
  std::string r;
  VersieNaarTekst(x, r);
  return r;
}

// ---------------------------------------------------------------------------
// Percent-encoding

void ProcentCodeer(const std::string& tekst, const TekenSet& tecoderen, std::string& result) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (char c : tekst) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes outside printable ASCII, apart from CR and LF, are left out of the result altogether,
    // even when tecoderen holds them.
    if (!((u >= ' ' && u <= '~') || u == '\r' || u == '\n')) continue;
    if (tecoderen.Bevat(c)) {
      r.push_back('%');
      // High four bits first, then the low four: '/' is 2F in hexadecimal and becomes "%2F".
      r.push_back(kHex[u >> 4]);
      r.push_back(kHex[u & 15]);
    } else {
      r.push_back(c);
    }
  }
  // Assigned only at the end, so result may be the same string as tekst.
  result = r;
}

std::string ProcentCodeer(const std::string& tekst, const TekenSet& tecoderen) {
  std::string r;
  ProcentCodeer(tekst, tecoderen, r);
  return r;
}

void UrlCodeer(const std::string& tekst, std::string& result) {
  // The set covers the blank, CR, LF and all ASCII punctuation, so only letters and digits pass
  // unchanged: "a b&c" becomes "a%20b%26c".
  static const TekenSet kUrl(std::string_view("\n\r !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"));
  ProcentCodeer(tekst, kUrl, result);
}

std::string UrlCodeer(const std::string& tekst) {
  std::string r;
  UrlCodeer(tekst, r);
  return r;
}

// ---------------------------------------------------------------------------
// Printing a list

namespace {
// Not owned: whoever sets a printer keeps it alive until another one or nullptr is set.
TekstPrinter* gPrinter = nullptr;
}

void ZetTekstPrinter(TekstPrinter* printer) { gPrinter = printer; }
TekstPrinter* HuidigeTekstPrinter() { return gPrinter; }

bool PrintStrings(const TStrings& lijst) {
  TekstPrinter* printer = gPrinter;
  // True only between a completed Open and the call to Sluit, the stretch in which a failure must
  // be followed by Afbreken.
  bool open = false;
  try {
    // Thrown inside the try so that a missing printer ends in the same message box and false
    // result as a failed print.
    if (printer == nullptr) throw std::runtime_error("Er is geen printer beschikbaar.");
    printer->Open("Courier New", 8);
    open = true;
    for (const auto& regel : lijst) {
      // A line with "~~~" anywhere in it starts a new page and is not printed itself.
      if (regel.find("~~~") != std::string::npos)
        printer->NieuwePagina();
      else
        printer->Regel(regel);
    }
    // Cleared before Sluit, so an exception from Sluit does not lead to Afbreken as well.
    open = false;
    printer->Sluit();
    return true;
  } catch (const std::exception& e) {
    if (open) printer->Afbreken();
    ToonBericht("StrTypes.PrintStrings()\r\n" + std::string(e.what()), mtError, platform::mbOK, 0);
    return false;
  }
}

// ---------------------------------------------------------------------------
// Identifier list

const std::string& TIDstringlist::Strings(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return regels_[static_cast<std::size_t>(index)].first;
}

// Gives nullptr for a line added with Add. The list keeps ownership, so the pointer is invalid
// once the line is deleted or the list cleared.
TIDobj* TIDstringlist::Objects(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return regels_[static_cast<std::size_t>(index)].second.get();
}

int TIDstringlist::Add(const std::string& tekst) {
  regels_.emplace_back(tekst, nullptr);
  return Count() - 1;
}

int TIDstringlist::AddID(const std::string& tekst, int id) {
  regels_.emplace_back(tekst, std::make_unique<TIDobj>(id));
  return Count() - 1;
}

// Unlike Strings and Objects this does not raise: an index out of range and a line without an
// object both give 0, the same as a stored ID of 0.
int TIDstringlist::GetID(int index) const {
  if (index < 0 || index >= Count()) return 0;
  const auto& obj = regels_[static_cast<std::size_t>(index)].second;
  return obj ? obj->ID : 0;
}

void TIDstringlist::Clear() { regels_.clear(); }

// Destroys the line's object too, and the lines after it move down one index; a loop that deletes
// should run from the end.
void TIDstringlist::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  regels_.erase(regels_.begin() + index);
}

// Gives the first match or -1. Without CaseSensitive both sides are lowered, for a to z only, so
// accented capitals still differ from their small forms.
int TIDstringlist::IndexOf(const std::string& tekst) const {
  const std::string zoek = CaseSensitive ? tekst : KleineLetters(tekst);
  for (int i = 0; i < Count(); ++i) {
    const std::string& r = regels_[static_cast<std::size_t>(i)].first;
    if ((CaseSensitive ? r : KleineLetters(r)) == zoek) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Timing table

namespace {
struct TProfilerSlot {
  std::int64_t teller = 0;
  // Starts at the largest signed 32-bit value, so that any smaller measurement can replace it.
  std::int64_t minimum = 2147483647;
  std::int64_t maximum = 0;
  std::int64_t totaal = 0;
  std::string naam;
};
TProfilerSlot gProfiler[101];
}  // namespace

void WisProfiler() {
  // Assigns a fresh slot instead of zeroing the fields, because minimum must return to its high
  // start value.
  for (auto& s : gProfiler) s = TProfilerSlot{};
}

}  // namespace StrTypes
