// The value formats of XBRL items.
#include "xbrl/engine/valueformats.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "foundation/strtypes.h"
#include "foundation/zylfouten.h"
#include "platform/checked.h"
#include "platform/errors.h"

namespace {

// |value| formatted with at most four fraction digits, trailing zeros and the
// point left out when there is no fraction, no leading zero before the point
// (as the pattern "#####.####"): the foundation's number text with 18
// significant digits, rounded half away from zero at the fourth decimal.
void patternDigits(long double a, std::string& intPart, std::string& fracPart) {
  const std::string s = StrTypes::FloatMetScheiding(4, '.', a);
  if (s.find_first_not_of("0123456789.") != std::string::npos) throw platform::ERangeError();
  const auto punt = s.find('.');
  std::string ip = s.substr(0, punt);
  std::string fp = punt == std::string::npos ? std::string() : s.substr(punt + 1);
  while (!fp.empty() && fp.back() == '0') fp.pop_back();
  const auto nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? std::string() : ip.substr(nz);
  intPart = ip;
  fracPart = fp;
}

}  // namespace

std::string MakeXBRLDate(const std::string& datum) {
  if (datum.empty() || datum == "1700-01-01") return datum;
  if (datum.size() != 8) throw EZylFouten("datum " + datum + " heeft niet de vorm ddmmjjjj");
  return datum.substr(4, 4) + "-" + datum.substr(2, 2) + "-" + datum.substr(0, 2);
}

std::string XbrlBedragTekst(long double value) {
  const std::int64_t n = platform::checkedRound64(value);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

std::string XbrlDecimaalTekst(long double value) {
  if (!std::isfinite(value)) throw platform::ERangeError();
  std::string ip, fp;
  patternDigits(std::fabs(value), ip, fp);
  std::string s;
  if (fp.empty()) {
    s = ip + ".0000";
  } else {
    if (fp.size() > 2) fp.resize(2);
    fp.append(4 - fp.size(), '0');
    s = (ip.empty() ? std::string("0") : ip) + "." + fp;
  }
  if (s.size() < 8) s.insert(0, 8 - s.size(), '0');
  // A value that rounds to zero is written without a sign, as the
  // foundation's number texts do.
  if (value < 0 && s.find_first_not_of("0.") != std::string::npos) s.insert(0, 1, '-');
  return s;
}
