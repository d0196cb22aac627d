// Number parsing with the decimal comma.
#include "foundation/numberparsing.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "foundation/texts.h"

namespace StrTypes {

namespace {

// A 32-bit integer of a text: leading blanks, a sign,
// decimal digits or '$' and hexadecimal digits. Returns 0 on success or the
// 1-based position of the first bad character.
int ValInt32(const std::string& s, std::int32_t& uit) {
  // Scans once from left to right, and uit is set only after the whole text has passed. A failure
  // leaves uit as the caller had it.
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
  // No digits at all is an error just past the end: an empty text gives 1, "-" gives 2.
  if (i >= len) return static_cast<int>(i) + 1;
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
      // Checked after each digit, so v stays far below the 64-bit limit before the next
      // multiplication.
      if (v > 0xFFFFFFFFLL) return static_cast<int>(i) + 1;
    } else {
      v = v * 10 + d;
      // The negative side reaches one further: "-2147483648" passes, "2147483648" fails at
      // position 10.
      if (v > (neg ? 2147483648LL : 2147483647LL)) return static_cast<int>(i) + 1;
    }
  }
  if (hex) {
    // Hexadecimal digits fill the 32-bit pattern, so "$FFFFFFFF" becomes -1. The sign is applied
    // unsigned because negating the smallest 32-bit value would overflow.
    std::int32_t r = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    uit = neg ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(r)) : r;
  } else {
    uit = static_cast<std::int32_t>(neg ? -v : v);
  }
  return 0;
}

[[noreturn]] void GeenGetal(const std::string& tekst) {
  throw platform::EConvertError("'" + tekst + "' is not a valid floating point value");
}

}  // namespace

bool TekstNaarInt(const std::string& tekst, std::int32_t& n) {
  std::int32_t v = 0;
  // The position counts from the start of the trimmed text, not of tekst.
  const int code = ValInt32(Trim(tekst), v);
  if (code != 0) {
    n = code;
    return false;
  }
  n = v;
  return true;
}

std::int32_t TekstNaarIntDef(const std::string& tekst) {
  std::int32_t v = 0;
  // Not trimmed here: ValInt32 skips leading blanks but stops at a trailing one, so "12 " gives 0.
  return ValInt32(tekst, v) == 0 ? v : 0;
}

std::int64_t TekstNaarInt64(const std::string& tekst) {
  const std::string t = Trim(tekst);
  std::uint64_t v = 0;
  bool cijfers = false;
  for (char c : t) {
    if (c == ',' || c == '.') break;
    if (c < '0' || c > '9') continue;
    cijfers = true;
    // Tests before multiplying, so v * 10 plus the digit can't pass 9223372036854775807. With v at
    // 922337203685477580 the digit 7 still fits and 8 throws, also behind a minus.
    if (v > (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - (c - '0')) / 10)
      throw platform::EConvertError("'" + tekst + "' is not a valid integer value");
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!cijfers) return 0;
  const std::int64_t r = static_cast<std::int64_t>(v);
  return (!t.empty() && t[0] == '-') ? -r : r;
}

long double TekstNaarFloat(const std::string& tekst) {
  const std::string t = Trim(tekst);
  std::size_t i = 0;
  const std::size_t len = t.size();
  // The comma becomes a point and a leading '+' is dropped, because from_chars accepts neither.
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
  // One digit on either side of the comma is enough: "5," and ",5" pass, "," does not.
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
      // Stops growing once it has six digits, so a very long exponent can't overflow; norm still
      // gets every digit.
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
      norm.push_back(t[i++]);
      ++n;
    }
    if (n == 0) GeenGetal(tekst);
    if (expNeg) exponent = -exponent;
  }
  // Whatever is left makes the text invalid: "1.234,5" stops at the point.
  if (i != len) GeenGetal(tekst);
  long double v = 0;
  const auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v, std::chars_format::general);
  // from_chars reports too small and too large alike and leaves v unset, so the decimal magnitude
  // decides: "1e-9999" gives 1 - 9999 and becomes zero, "1e9999" gives 10000 and throws.
  if (r.ec == std::errc::result_out_of_range) {
    // Too small becomes zero; too large is no number the program can hold.
    if (significant + exponent <= 0) return norm[0] == '-' ? -0.0L : 0.0L;
    GeenGetal(tekst);
  }
  if (r.ec != std::errc() || r.ptr != norm.data() + norm.size()) GeenGetal(tekst);
  return v;
}

long double PuntTekstNaarFloat(const std::string& tekst) {
  if (tekst.empty()) return 0.0L;
  std::string s = tekst;
  // A text holding both signs ends up with two commas, and TekstNaarFloat refuses it.
  std::replace(s.begin(), s.end(), '.', ',');
  return TekstNaarFloat(s);
}

}  // namespace StrTypes
