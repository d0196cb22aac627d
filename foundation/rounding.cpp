// Rounding, truncation, comparison within a margin, and powers.
#include "foundation/rounding.h"

#include <cmath>
#include <math.h>

#include "platform/checked.h"

bool RondAfOverloop = false;

namespace {
constexpr long double kGrens = 2147483647.0L;
}

std::int32_t RondAf(long double x) {
  RondAfOverloop = false;
  // A value that is no number counts as out of range as well.
  if (!(std::fabs(x) <= kGrens)) {
    RondAfOverloop = true;
    return 0;
  }
  const long double t = platform::truncWithoutModeSwitch(x);
  const long double f = x - t;
  long double r = t;
  if (x >= 0) {
    if (f >= 0.5L) r = t + 1;
  } else {
    if (f < -0.5L) r = t - 1;
  }
  // 2147483646.5 .. 2147483647 rounds to the limit itself; nothing beyond.
  // A whole number in 32 bits passes through double unchanged.
  return static_cast<std::int32_t>(static_cast<double>(r));
}

std::int32_t KapAf(long double x) {
  RondAfOverloop = false;
  if (!(std::fabs(x) <= kGrens)) {
    RondAfOverloop = true;
    return 0;
  }
  const long double v = x >= 0 ? x + 1E-8L : x - 1E-8L;
  return static_cast<std::int32_t>(std::trunc(v));
}

bool IsGelijkMarge(long double a, long double b, long double marge) { return std::fabs(a - b) <= marge; }

bool IsGelijk(long double a, long double b) { return IsGelijkMarge(a, b, 1E-8L); }

long double Macht(long double grondtal, long double exponent) {
  if (grondtal > 0) return ::expl(::logl(grondtal) * exponent);
  // Not used by the computation (every caller passes one plus an interest
  // rate); given a sound value instead of a failure.
  if (grondtal == 0) return exponent == 0 ? 1.0L : (exponent > 0 ? 0.0L : HUGE_VALL);
  if (exponent != std::trunc(exponent)) return 0.0L;
  const long double r = ::expl(::logl(-grondtal) * exponent);
  return std::fmod(exponent, 2.0L) == 0 ? r : -r;
}
