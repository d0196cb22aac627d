// Number formatting with the decimal comma and thousands points.
#include "foundation/numberformatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/texts.h"

namespace StrTypes {

const TFormatSettings NlFormatSettings{};

std::string GetalStr(long long n) { return std::to_string(n); }

namespace {

// A number as sign, significant decimal digits and decimal exponent: the
// value is 0.d1d2d3... x 10^exp. Zero has no digits.
struct Decimaal {
  bool neg = false;
  std::string digits;
  // Example: 123.45 has digits "12345" and exp 3; 0.05 has digits "5" and exp -1.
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
  // from_chars does not accept a leading '+', so that sign is skipped; a '-' is read as part of
  // the exponent.
  if (p < e) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), e, ex);
  // The scientific form has one digit before the point and Decimaal none, hence the 1:
  // "1.2345e+02" gives exp 3.
  d.exp = ex + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exp = 0;
  return d;
}

// 18 significant digits of an extended value, the precision of every
// number text of this program.
Decimaal Decimaal18(long double x) {
  char buf[64];
  const bool neg = std::signbit(x);
  // 17 digits after the point and one before it make 18. The sign was taken separately, so the
  // text starts with a digit; to_chars writes no closing zero, and r.ptr marks the end.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
  return UitWetenschappelijk(neg, buf, r.ptr);
}

// The shortest digits that read back as the same double.
Decimaal DecimaalKort(double x) {
  char buf[64];
  const bool neg = std::signbit(x);
  // Rounding from the shortest digits follows the number as people write it. The double 1.005
  // gives "1005" here and rounds to 1.01 at two decimals; its 18 digits, 1.00499999999999989,
  // would round to 1.00.
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  return UitWetenschappelijk(neg, buf, r.ptr);
}

// Rounds half away from zero so that `decimalen` decimals remain.
void RondDecimalen(Decimaal& d, int decimalen) {
  // The number of leading digits that stay. For 12.345 at two decimals this is 2 + 2 = 4, the
  // fifth digit '5' rounds up and 12.35 remains. A negative count means the value lies below a
  // tenth of the last decimal, so it becomes zero.
  const long keep = static_cast<long>(d.exp) + decimalen;
  if (static_cast<long>(d.digits.size()) <= keep) return;
  if (keep < 0) {
    d.digits.clear();
    d.exp = 0;
    return;
  }
  const bool omhoog = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (omhoog) {
    // Carries through trailing nines. When no digit is left to raise, a '1' goes in front and exp
    // grows: 9.99 at one decimal becomes 10.0. With keep 0 the same branch turns 0.06 into 0.1.
    int i = static_cast<int>(keep) - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[i];
    } else {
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
  // A number rounded to zero has no digits and so loses its sign: -0.001 at two decimals gives
  // "0,00".
  if (d.neg && !d.digits.empty()) s.push_back('-');
  // Positions outside the stored digits read as '0'. For 0.05 at two decimals, positions -1 and 0
  // give '0' and '5'.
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
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

}  // namespace

void FloatMetScheiding(int decimalen, char scheidingsteken, std::string& result, long double x) {
  result = FloatMetScheiding(decimalen, scheidingsteken, x);
}

std::string FloatMetScheiding(int decimalen, char scheidingsteken, long double x) {
  if (!std::isfinite(x)) return NietEindig(x);
  decimalen = std::clamp(decimalen, 0, 18);
  Decimaal d = Decimaal18(x);
  if (d.exp > 18) {
    // More integer digits than the precision: scientific notation.
    std::string s;
    if (d.neg) s.push_back('-');
    // exp above 18 implies a non-zero number, so there is a first digit. Example: 1.5E20 has
    // digits "15" and exp 21 and gives "1,5E+20"; decimalen plays no part here.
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
    Decimaal d = DecimaalKort(x);
    RondDecimalen(d, decimalen);
    s = VastFormaat(d, decimalen, ',');
  }
  s = RechtsUitlijnen(s, veldlengte);
  // The limit of 15 applies after the alignment and keeps the first 15 characters, whatever
  // veldlengte asks for.
  if (s.size() > 15) s.resize(15);
  return s;
}

namespace {

// The thousands separators of IntMetPunten and Int64MetPunten.
std::string MetPunten(long long getal, int veldlengte, bool derde) {
  std::string s = GetalStr(getal);
  const bool neg = getal < 0;
  // A number that already fills its field gets no points. A zero or negative veldlengte also ends
  // here, so the cast further down sees a positive value.
  if (s.size() >= static_cast<std::size_t>(std::max(veldlengte, 0))) return s;
  // True when s has at least n characters without counting a minus sign, so "-123" gets no point
  // while "1234" does.
  const auto lang = [&](std::size_t n) { return s.size() > n || (s.size() == n && !neg); };
  if (lang(4)) s.insert(s.size() - 3, 1, '.');
  if (s.size() < static_cast<std::size_t>(veldlengte)) {
    // Both tests must come before the second point goes in, since they count on a text with one
    // point. Example: 1234567 in a field of 9 becomes "1234.567" and then "1.234.567"; in a field
    // of 8 it keeps one point.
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
  std::string teken;
  // The sign is set aside so that it does not count as a digit; otherwise "-123456" would come out
  // as "-.123.456".
  if (!heel.empty() && (heel[0] == '-' || heel[0] == '+')) {
    teken = heel.substr(0, 1);
    heel.erase(0, 1);
  }
  std::string gegroepeerd;
  const std::size_t n = heel.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A point goes in where a multiple of three characters remains, except at the start.
    // "-1234567.5" becomes "-1.234.567,5"; the decimals are copied without rounding.
    if (i > 0 && (n - i) % 3 == 0) gegroepeerd.push_back('.');
    gegroepeerd.push_back(heel[i]);
  }
  std::string s = teken + gegroepeerd;
  if (metDecimalen) s += "," + dec;
  return s;
}

}  // namespace StrTypes
