/*
 * Pins down the 32-bit checked arithmetic by testing the last value that fits and the first that
 * doesn't. Sums, differences, products and negation throw EIntOverflow past the limits, while
 * conversions from 64-bit and floating-point values throw ERangeError. The last two tests also
 * change the processor's rounding mode, which the thread's later floating-point work shares, so
 * they save it first and put it back at the end.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include <cstdint>
#include <limits>

#include "platform/checked.h"

using namespace platform;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(Checked, AddSubMulAtTheLimits) {
  EXPECT_EQ(checkedAdd(kMax - 1, 1), kMax);
  EXPECT_THROW(checkedAdd(kMax, 1), EIntOverflow);
  EXPECT_EQ(checkedAdd(kMin + 1, -1), kMin);
  EXPECT_THROW(checkedAdd(kMin, -1), EIntOverflow);
  EXPECT_EQ(checkedSub(kMin + 1, 1), kMin);
  EXPECT_THROW(checkedSub(kMin, 1), EIntOverflow);
  EXPECT_THROW(checkedSub(kMax, -1), EIntOverflow);
  // Two's complement has one more negative value than positive: negating kMin gives 2147483648,
  // one above kMax. The product of kMin and -1 below fails for the same reason.
  EXPECT_THROW(checkedNeg(kMin), EIntOverflow);
  // 46340 is the largest number whose square fits; 46341 squared is 2147488281, which is 4634
  // above kMax.
  EXPECT_EQ(checkedMul(46340, 46340), 2147395600);
  EXPECT_THROW(checkedMul(46341, 46341), EIntOverflow);
  EXPECT_THROW(checkedMul(-46341, 46341), EIntOverflow);
  EXPECT_EQ(checkedMul(kMin, 1), kMin);
  EXPECT_THROW(checkedMul(kMin, -1), EIntOverflow);
}

TEST(Checked, NarrowingFrom64BitsAndFromExtended) {
  EXPECT_EQ(checkedNarrow(2147483647LL), kMax);
  EXPECT_EQ(checkedNarrow(-2147483648LL), kMin);
  EXPECT_THROW(checkedNarrow(2147483648LL), ERangeError);
  EXPECT_THROW(checkedNarrow(-2147483649LL), ERangeError);

  // The limits apply to the result after the fraction is dropped, so inputs slightly beyond kMax
  // or kMin are still accepted.
  EXPECT_EQ(checkedTrunc(2147483647.5L), kMax);
  EXPECT_EQ(checkedTrunc(-2147483648.9L), kMin);
  EXPECT_THROW(checkedTrunc(2147483648.0L), ERangeError);
  EXPECT_THROW(checkedTrunc(-2147483649.0L), ERangeError);
  EXPECT_EQ(checkedTrunc(-2.7L), -2);

  EXPECT_THROW(checkedRound(2147483647.5L), ERangeError);  // rounds to even: 2147483648
  EXPECT_EQ(checkedRound(2147483646.5L), 2147483646);
  EXPECT_EQ(checkedRound(2.5L), 2);
  EXPECT_EQ(checkedRound(3.5L), 4);
  EXPECT_EQ(checkedRound(-2.5L), -2);
  // NaN compares false with every limit, so a plain "too low or too high" test would let it
  // through.
  EXPECT_THROW(checkedTrunc(std::numeric_limits<long double>::quiet_NaN()), ERangeError);
}

// The tax arithmetic's rounding does not follow the processor's rounding
// mode: ties go to the even neighbour under every mode.
TEST(Checked, RoundHalfEvenUnderEveryRoundingMode) {
  const int saved = std::fegetround();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    SCOPED_TRACE(mode);
    // Ties sit beside near-ties: 2.5 gives 2, but 2.5000001 gives 3. Following the mode would show
    // up in -1.2, which FE_DOWNWARD would turn into -2.
    struct { long double in; std::int32_t out; } const cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {-0.5L, 0},
        {2.4999999L, 2}, {2.5000001L, 3}, {-1.2L, -1}, {-1.7L, -2}, {7.0L, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(checkedRound(c.in), c.out) << static_cast<double>(c.in);
    // A double has no room for the half at this size, so the tie survives only in a wider long
    // double. Its neighbours end in 497 and 498, and the even one wins.
    EXPECT_EQ(checkedRound64(4503599627370497.5L), 4503599627370498LL);
  }
  std::fesetround(saved);
}

// Trunc drops the fraction toward zero under every rounding mode the
// processor may be left in, up to the last whole number of each side and
// for values a hair below or above a whole number.
TEST(Checked, TruncUnderEveryRoundingMode) {
  // A detour through double under FE_TONEAREST would turn 3 - haar into 3, and the result would be
  // 3 instead of 2.
  const long double haar = std::ldexp(1.0L, -60);  // far below double's precision
  const int saved = std::fegetround();
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    SCOPED_TRACE(mode);
    struct { long double in; std::int32_t out; } const cases[] = {
        {0.0L, 0},          {-0.0L, 0},          {0.3L, 0},           {-0.3L, 0},
        {0.5L, 0},          {-0.5L, 0},          {0.7L, 0},           {-0.7L, 0},
        {2.5L, 2},          {3.5L, 3},           {-2.5L, -2},         {-3.5L, -3},
        {3.0L - haar, 2},   {3.0L + haar, 3},    {-3.0L + haar, -2},  {-3.0L - haar, -3},
        {7.0L, 7},          {-7.0L, -7},         {12875.9999999L, 12875},
        {2147483647.0L, kMax}, {2147483647.9999L, kMax}, {-2147483648.0L, kMin}, {-2147483648.9999L, kMin},
    };
    // The failure message narrows the input to double, so the rows a haar away from 3 lose that
    // distance in print.
    for (const auto& c : cases) EXPECT_EQ(checkedTrunc(c.in), c.out) << static_cast<double>(c.in);
    EXPECT_THROW(checkedTrunc(2147483648.0L), ERangeError);
    EXPECT_THROW(checkedTrunc(-2147483649.0L), ERangeError);
    EXPECT_THROW(checkedTrunc(std::numeric_limits<long double>::infinity()), ERangeError);
    EXPECT_THROW(checkedTrunc(-std::numeric_limits<long double>::infinity()), ERangeError);
  }
  std::fesetround(saved);
}
