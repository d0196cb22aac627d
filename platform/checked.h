#pragma once
// 32-bit money arithmetic with the overflow and range checks switched on:
// a result outside -2147483648..2147483647 throws instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/errors.h"

namespace platform {

inline std::int32_t checkedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline std::int32_t checkedSub(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline std::int32_t checkedMul(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline std::int32_t checkedNeg(std::int32_t a) { return checkedSub(0, a); }

// 64-bit to 32-bit with range check.
inline std::int32_t checkedNarrow(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw ERangeError();
  return static_cast<std::int32_t>(v);
}

// Trunc (toward zero) of an extended value into 32 bits.
// The whole number next to v on the side of 0 (std::trunc), found without
// switching the processor's rounding mode, which stalls the x87 unit twice
// per switch: rint gives one of v's two whole neighbours in every rounding
// mode, and the one beyond v is moved back by one (exact below 2^63).
inline long double truncWithoutModeSwitch(long double v) {
  long double r = std::rint(v);
  if (v >= 0 ? r > v : r < v) r += v >= 0 ? -1.0L : 1.0L;
  return r;
}

// Trunc (toward zero) of an extended value into 32 bits. The truncated value
// lies in 32 bits exactly when -2^31 - 1 < v < 2^31; it then converts through
// double without loss (and without a rounding-mode switch).
inline std::int32_t checkedTrunc(long double v) {
  if (std::isnan(v)) throw ERangeError();
  if (!(v > -2147483649.0L && v < 2147483648.0L)) throw ERangeError();
  return static_cast<std::int32_t>(static_cast<double>(truncWithoutModeSwitch(v)));
}

// Trunc into 64 bits.
inline std::int64_t checkedTrunc64(long double v) {
  if (std::isnan(v)) throw ERangeError();
  const long double t = std::trunc(v);
  if (t < -9223372036854775808.0L || t >= 9223372036854775808.0L) throw ERangeError();
  return static_cast<std::int64_t>(t);
}

// Rounds to the nearest whole number, a tie to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever rounding mode the processor is
// set to: the tax arithmetic's rounding.
inline long double roundHalfEven(long double v) {
  const long double down = std::floor(v);
  const long double diff = v - down;  // exact: 0 <= diff < 1
  if (diff < 0.5L) return down;
  if (diff > 0.5L) return down + 1.0L;
  return std::fmod(down, 2.0L) == 0.0L ? down : down + 1.0L;
}

// Round half to even into 32 bits; a result outside 32 bits is a range error.
inline std::int32_t checkedRound(long double v) {
  if (std::isnan(v)) throw ERangeError();
  const long double r = roundHalfEven(v);
  if (r < -2147483648.0L || r > 2147483647.0L) throw ERangeError();
  return static_cast<std::int32_t>(r);
}

// Round half to even into 64 bits.
inline std::int64_t checkedRound64(long double v) {
  if (std::isnan(v)) throw ERangeError();
  const long double r = roundHalfEven(v);
  if (r < -9223372036854775808.0L || r >= 9223372036854775808.0L) throw ERangeError();
  return static_cast<std::int64_t>(r);
}

}  // namespace platform
