/*
 * Reads the numbers of import cells by one pattern: reset the outputs, trim, demand plain digits,
 * then convert with a range check. The digit check must come first, because the conversion
 * subtracts '0' from each character without looking at it. After a refusal the outputs hold their
 * defaults, so callers must go by the returned text and not by the value.
 */
#include "ui/screens/tools/csv/csvwaarden.h"

#include <limits>

#include "foundation/texts.h"

namespace csvimport {

namespace {

bool AlleenCijfers(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits (optionally negative) into 32 bits; false when too big.
bool NaarInt32(const std::string& cijfers, bool negatief, std::int32_t& waarde) {
  // Stopping as soon as the value passes 2147483648 keeps the 64-bit sum from overflowing on long
  // digit strings. That one value beyond the positive maximum is let through because -2147483648
  // is valid; without the minus sign the later range check refuses it.
  std::int64_t v = 0;
  for (char c : cijfers) {
    v = v * 10 + (c - '0');
    if (v > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return false;
  }
  if (negatief) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) return false;
  waarde = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

std::string LeesBedrag(const std::string& cel, std::int32_t& waarde) {
  waarde = 0;
  const std::string t = StrTypes::Trim(cel);
  if (t.empty()) return {};
  const bool negatief = t[0] == '-';
  std::string rest = negatief ? t.substr(1) : t;
  // Without a comma the position is npos, and the whole text is then taken as the whole part.
  const std::size_t komma = rest.find(',');
  std::string heel = rest.substr(0, komma);
  // The cents are checked but not used: "-12,99" gives -12, so the amount is cut toward zero and
  // not rounded. "12," and a lone "-" are refused because a part without digits fails.
  if (!AlleenCijfers(heel) || (komma != std::string::npos && !AlleenCijfers(rest.substr(komma + 1))))
    return "bedrag (" + t + ") is geen geheel getal; schrijf het zonder punten";
  if (!NaarInt32(heel, negatief, waarde)) return "bedrag " + t + " is te groot";
  return {};
}

std::string LeesGeheelGetal(const std::string& kolom, const std::string& cel, std::int32_t& waarde) {
  waarde = 0;
  const std::string t = StrTypes::Trim(cel);
  if (t.empty()) return {};
  const bool negatief = t[0] == '-';
  const std::string cijfers = negatief ? t.substr(1) : t;
  if (!AlleenCijfers(cijfers)) return kolom + " (" + t + ") is geen geheel getal";
  if (!NaarInt32(cijfers, negatief, waarde)) return kolom + " " + t + " is te groot";
  return {};
}

std::string LeesBreuk(const std::string& cel, std::int32_t& teller, std::int32_t& noemer) {
  teller = 0;
  noemer = 1;
  const std::string t = StrTypes::Trim(cel);
  // An empty cell has no slash and is refused, unlike an empty amount. Only the first slash
  // splits, so "1/3/2" leaves "3/2" as denominator and fails the digit check, as does a minus
  // sign.
  const std::size_t streep = t.find('/');
  if (streep == std::string::npos) return "Erfdeel (" + t + ") is geen breuk, moet / bevatten";
  const std::string boven = StrTypes::Trim(t.substr(0, streep));
  const std::string onder = StrTypes::Trim(t.substr(streep + 1));
  if (!AlleenCijfers(boven) || !AlleenCijfers(onder))
    return "Erfdeel (" + t + ") is geen geldige breuk; schrijf het als teller/noemer, bijv. 1/3";
  std::int32_t b = 0, o = 0;
  if (!NaarInt32(boven, false, b) || !NaarInt32(onder, false, o)) return "Erfdeel (" + t + ") is te groot";
  if (o <= 0) return "Erfdeel (" + t + ") heeft noemer 0";
  // Both outputs are set together after the last check, so a refusal always leaves 0/1 and never a
  // half-read fraction.
  teller = b;
  noemer = o;
  return {};
}

}  // namespace csvimport
